// Backslashes in names outside Windows: a program folder whose path holds a
// backslash lists its own articles and report files, and an article whose
// name holds one is listed, practised, edited, written back and restored as
// the saved article, all as one file name of the folder part.

#include "gui/files_support.h"

#include "platform/services/files.h"
#include "tools/w_admin.h"

#include <QDir>
#include <QPlainTextEdit>

#ifndef Q_OS_WIN

namespace {

using files_test::FilesWindowTest;

const QString kTable = QStringLiteral("hz\tenter3\tflag\tbz\thzfj\ttmp_py\r\n人\td\t1\t\t人\tren2\r\n");

class BackslashFolderTest : public FilesWindowTest {
protected:
    // The folder's own name holds a backslash: read as a separator it would
    // name a folder "tarvik" of the temporary folder, and in it another one.
    BackslashFolderTest() : FilesWindowTest(QStringLiteral("tarvik\\program-XXXXXX")) {}
};

TEST_F(BackslashFolderTest, ListsItsOwnArticlesAndReportFiles)
{
    ASSERT_TRUE(folder.path().contains(QLatin1Char('\\')));
    folder.writeSmallData();
    folder.writeGb("part/第二篇.txt", "人从");
    folder.writeUtf8("other.psr", kTable);
    folder.writeGb("config.ini", "[Save]\r\nAdministrator=true\r\n");
    start();
    ASSERT_NE(w, nullptr);

    EXPECT_EQ(entries(w->ddlb_3), QStringList({"", "施氏短文.txt", "第二篇.txt"}));
    loadArticle(QStringLiteral("第二篇.txt"));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从"));

    openWords();
    EXPECT_EQ(listed(), QStringList({"施氏短文.txt", "第二篇.txt"}));
    closeWords();
    EXPECT_EQ(entries(w->ddlb_3), QStringList({"", "施氏短文.txt", "第二篇.txt"}));

    doubleClick(w->p_qr);
    w_admin* admin = app->adminWindow();
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(entries(admin->ddlb_psr), QStringList({"other.psr", "searchf3.psr"}));
}

class BackslashArticleTest : public FilesWindowTest {
protected:
    static inline const QString kName = QStringLiteral("a\\b.txt");

    void SetUp() override
    {
        folder.writeSmallData();
        folder.writeGb("part/" + kName, "人从");
        // What the name would mean were the backslash a separator.
        folder.writeGb("part/a/b.txt", "日月");
    }
};

TEST_F(BackslashArticleTest, IsListedAndPractised)
{
    start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(entries(w->ddlb_3), QStringList({"", kName, "施氏短文.txt"}));
    loadArticle(kName);
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从"));
    EXPECT_EQ(cell("as_chinese", 1), QStringLiteral("人"));
    EXPECT_EQ(cell("as_chinese", 2), QStringLiteral("从"));
}

TEST_F(BackslashArticleTest, IsRestoredAsTheSavedArticle)
{
    folder.writeGb("config.ini", "[Save]\r\nEnabled=true\r\nPart=2\r\nEssay=a\\b.txt\r\n");
    start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_3->Text(), kName);
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从"));

    // The close writes the name back as it is.
    closeWindow();
    EXPECT_TRUE(folder.readBytes("config.ini").contains("Essay=a\\b.txt\r\n"));
}

TEST_F(BackslashArticleTest, OpensInTheArticleManagerAndIsWrittenBack)
{
    start();
    ASSERT_NE(w, nullptr);
    openWords();
    EXPECT_EQ(listed(), QStringList({kName, "施氏短文.txt"}));
    clickArticle(kName);
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("a\\b"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("人从"));

    typeInto(words->mle_input, QStringLiteral("人从众"));
    QTest::keyClick(words->mle_input, Qt::Key_End);
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);

    EXPECT_TRUE(fake.messages->requests.empty()) << qPrintable(fake.messages->last().text);
    EXPECT_EQ(pf::decodeText(folder.readBytes("part/" + kName)), QStringLiteral("人从众"));
    EXPECT_EQ(pf::decodeText(folder.readBytes("part/a/b.txt")), QStringLiteral("日月"));
    EXPECT_EQ(filesIn("part"), QStringList({kName, "施氏短文.txt"}));
}

}  // namespace

#endif
