// Files the learner may read but not write, as in a program folder of
// another user or on a read-only medium: the lists leave out only files
// without their owner's write permission, so such articles and report files
// are listed and practised, while a save there fails with the clear box and
// changes nothing.
//
// The tests run as root, who may write any file whatever its permissions;
// a file made immutable (chattr +i) keeps its owner write permission yet
// cannot be written by anyone, which is what the current user meets in
// another user's folder. Where the file system or the privileges do not
// allow the attribute, the test is skipped.

#include "gui/files_support.h"

#include "platform/services/files.h"
#include "tools/w_admin.h"

#include <QFileInfo>
#include <QPlainTextEdit>

#ifndef Q_OS_WIN

namespace {

using files_test::FilesWindowTest;

class SharedFolderTest : public FilesWindowTest {
protected:
    void SetUp() override
    {
        folder.writeSmallData();
        folder.writeGb("part/共享.txt", "人从");
        folder.writeGb("part/只读.txt", "日月");
        ASSERT_TRUE(QFile::setPermissions(folder.file("part/只读.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        folder.writeUtf8("shared.psr", QStringLiteral("hz\tenter3\tflag\tbz\thzfj\ttmp_py\r\n人\td\t1\t\t人\tren2\r\n"));
        folder.writeGb("config.ini", "[Save]\r\nAdministrator=true\r\n");
        if (!makeImmutable("part/共享.txt") || !makeImmutable("shared.psr"))
            GTEST_SKIP() << "this file system does not allow an immutable file here";
        const QFileInfo article(folder.file("part/共享.txt"));
        ASSERT_TRUE(article.permissions() & QFileDevice::WriteOwner);
        ASSERT_FALSE(article.isWritable());
    }
};

TEST_F(SharedFolderTest, ListsAndPractisesWhatItCannotWrite)
{
    start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(entries(w->ddlb_3), QStringList({"", "共享.txt", "施氏短文.txt"}));
    loadArticle(QStringLiteral("共享.txt"));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从"));
    EXPECT_EQ(cell("as_chinese", 1), QStringLiteral("人"));

    doubleClick(w->p_qr);
    w_admin* admin = app->adminWindow();
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(entries(admin->ddlb_psr), QStringList({"searchf3.psr", "shared.psr"}));
}

TEST_F(SharedFolderTest, SavingThereFailsWithTheClearBoxAndChangesNothing)
{
    start();
    ASSERT_NE(w, nullptr);
    openWords();
    EXPECT_EQ(listed(), QStringList({"共享.txt", "施氏短文.txt"}));
    clickArticle(QStringLiteral("共享.txt"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("人从"));

    typeInto(words->mle_input, QStringLiteral("人从众"));
    QTest::keyClick(words->mle_input, Qt::Key_End);
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("文章保存失败！"));
    EXPECT_EQ(folder.readBytes("part/共享.txt"), gb(QStringLiteral("人从")));
    EXPECT_EQ(filesIn("part"), QStringList({"共享.txt", "只读.txt", "施氏短文.txt"}));
}

}  // namespace

#endif
