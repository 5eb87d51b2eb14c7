// Temporary files of the program's writes: a title whose file name fits the
// limit of a name saves and is saved again however long it is, and what
// killed writes left goes at the next chance: when the article manager lists
// the folder part, at every close of the practice window, and when a
// history record is written. A temporary of the last minute may be a write
// of another running copy of the program and stays.

#include "gui/files_support.h"
#include "gui/typing_support.h"

#include "platform/services/files.h"

#include <QPlainTextEdit>

#ifndef Q_OS_WIN

namespace {

using files_test::earlierTemporaryOf;
using files_test::FilesWindowTest;
using files_test::temporaryOf;

class TemporaryNamesTest : public FilesWindowTest {};

// 80 CJK characters: 240 bytes in UTF-8, with ".txt" 244 of the 255 a name
// may have.
const QString kLongTitle = QString(40, QChar(0x6587)) + QString(40, QChar(0x5B57));

TEST_F(TemporaryNamesTest, ALongTitleIsSavedAndSavedAgain)
{
    ASSERT_NO_FATAL_FAILURE(startOnSmallData());
    openWords();

    click(words->cb_add);
    ASSERT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    typeInto(words->sle_title, kLongTitle);
    typeInto(words->mle_input, QStringLiteral("人从"));
    ASSERT_EQ(words->sle_title->Text(), kLongTitle);
    click(words->cb_add);

    const QString fileName = kLongTitle + QStringLiteral(".txt");
    ASSERT_EQ(QFile::encodeName(fileName).size(), 244);
    EXPECT_TRUE(fake.messages->requests.empty()) << qPrintable(fake.messages->last().text);
    EXPECT_EQ(words->current_fname, fileName);
    EXPECT_EQ(pf::decodeText(folder.readBytes("part/" + fileName)), QStringLiteral("人从"));

    typeInto(words->mle_input, QStringLiteral("人从众"));
    QTest::keyClick(words->mle_input, Qt::Key_End);
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    EXPECT_TRUE(fake.messages->requests.empty()) << qPrintable(fake.messages->last().text);
    EXPECT_EQ(pf::decodeText(folder.readBytes("part/" + fileName)), QStringLiteral("人从众"));
    EXPECT_EQ(filesIn("part"), QStringList({fileName, "施氏短文.txt"}));
}

TEST_F(TemporaryNamesTest, AnArticleRetitledToALongTitleIsSavedAgain)
{
    ASSERT_NO_FATAL_FAILURE(startOnSmallData());
    openWords();
    clickArticle(QStringLiteral("施氏短文.txt"));
    typeInto(words->sle_title, kLongTitle);
    QTest::keyClick(words->sle_title, Qt::Key_End);
    click(words->cb_edi);
    const QString fileName = kLongTitle + QStringLiteral(".txt");
    ASSERT_EQ(words->current_fname, fileName);

    typeInto(words->mle_input, QStringLiteral("中文"));
    QTest::keyClick(words->mle_input, Qt::Key_End);
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    EXPECT_TRUE(fake.messages->requests.empty()) << qPrintable(fake.messages->last().text);
    EXPECT_EQ(pf::decodeText(folder.readBytes("part/" + fileName)), QStringLiteral("中文"));
    EXPECT_EQ(filesIn("part"), QStringList({fileName}));
}

TEST_F(TemporaryNamesTest, TheArticleManagerRemovesTheLeftoversOfThePartFolder)
{
    folder.writeSmallData();
    // Killed writes of an article still there and of one deleted since, in
    // both forms; one write of the last minute; files that only look alike.
    const QStringList leftovers = {temporaryOf("施氏短文.txt"), earlierTemporaryOf("施氏短文.txt"),
                                   temporaryOf("删了.txt", "a1b2c3"), earlierTemporaryOf("删了.txt", "a1b2c3")};
    for (const QString& name : leftovers)
        plant("part/" + name, 3600);
    const QString recent = temporaryOf("施氏短文.txt", "recent");
    plant("part/" + recent, 10);
    const QStringList mine = {"笔记.tarvik-k3v9qz.tmp.txt", ".tarvik-notes.tmp"};
    for (const QString& name : mine)
        plant("part/" + name, 3600);
    start();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(filesIn("part").size(), 8);

    openWords();
    QStringList expected = QStringList{"施氏短文.txt", recent} + mine;
    expected.sort();
    EXPECT_EQ(filesIn("part"), expected);
    EXPECT_EQ(listed(), QStringList({"施氏短文.txt", "笔记.tarvik-k3v9qz.tmp.txt"}));
}

TEST_F(TemporaryNamesTest, EveryCloseRemovesTheSettingsLeftoversAlsoWhenNothingChanges)
{
    ASSERT_NO_FATAL_FAILURE(startOnSmallData());
    closeWindow();
    app.reset();
    const QByteArray settings = folder.readBytes("config.ini");
    ASSERT_FALSE(settings.isEmpty());

    const QStringList leftovers = {temporaryOf("config.ini"), temporaryOf("config.ini", "x1y2z3"),
                                   earlierTemporaryOf("config.ini")};
    for (const QString& name : leftovers)
        plant(name, 600, "[Save]\r\nPa");
    const QString recent = temporaryOf("config.ini", "recent");
    plant(recent, 5);
    const QString another = temporaryOf("other.ini");
    plant(another, 600);

    start();
    ASSERT_NE(w, nullptr);
    closeWindow();
    EXPECT_EQ(folder.readBytes("config.ini"), settings) << "the close changed a value";
    for (const QString& name : leftovers)
        EXPECT_FALSE(folder.exists(name)) << qPrintable(name);
    EXPECT_TRUE(folder.exists(recent));
    EXPECT_TRUE(folder.exists(another));
}

class TemporaryNamesHistoryTest : public TypingWindowTest {};

TEST_F(TemporaryNamesHistoryTest, WritingARecordRemovesTheLeftoversOfTheHistoryFolder)
{
    const QStringList leftovers = {temporaryOf("20240101120000.in"), earlierTemporaryOf("20240101120000.in")};
    for (const QString& name : leftovers) {
        folder.writeBytes("history/" + name, "|一|");
        ASSERT_TRUE(files_test::age(folder.file("history/" + name), 3600));
    }
    const QString recent = temporaryOf("20240101120100.in", "recent");
    folder.writeBytes("history/" + recent, "|二|");

    ASSERT_EQ(w->ddlb_1->Text(), QStringLiteral("第一步 笔画"));
    showText(QStringLiteral("一二三"));
    play("a{Space}a2");
    timer()->tick(5);
    play("abc{Enter}");

    ASSERT_TRUE(folder.exists("history/20240315093000.in"));
    for (const QString& name : leftovers)
        EXPECT_FALSE(folder.exists("history/" + name)) << qPrintable(name);
    EXPECT_TRUE(folder.exists("history/" + recent));
}

}  // namespace

#endif
