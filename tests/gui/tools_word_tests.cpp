// The article manager: the list of article files, reading, adding, editing,
// retitling and deleting articles, the titles it refuses, reported write
// failures, and the practice window's article list after it closes.

#include "support/practice_fixture.h"

#include "platform/services/files.h"
#include "platform/widgets/controls.h"
#include "tools/w_word.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

namespace {

QByteArray gb(const QString& text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

class WordTest : public PracticeWindowTest {
protected:
    ~WordTest() override { delete words.data(); }

    // The practice window over the small data set, with exactly these
    // article files (name, GB18030 text) in the folder part.
    void startWith(const std::vector<std::pair<QString, QString>>& articles, bool withFolder = true)
    {
        folder.writeSmallData();
        folder.remove("part");
        if (withFolder)
            QDir(folder.path()).mkpath("part");
        for (const auto& [name, text] : articles)
            folder.writeGb("part/" + name, text);
        start();
        ASSERT_NE(w, nullptr);
    }

    // The article manager, shown without its modal loop so the test can
    // drive it.
    w_word* openWords()
    {
        words = new w_word(*app);
        words->show();
        processEvents();
        return words;
    }

    QStringList listed() const
    {
        QStringList out;
        for (int i = 1; i <= words->lb_list->TotalItems(); ++i)
            out << words->lb_list->Text(i);
        return out;
    }

    QStringList partFiles() const
    {
        return QDir(folder.file("part")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    void typeTitle(const QString& ascii)
    {
        QTest::keyClicks(words->sle_title, ascii);
        processEvents();
    }

    QString windowTitleFor(const QString& title, int count) const
    {
        return QStringLiteral("文章：") + title + QStringLiteral("   字数：") + QString::number(count);
    }

    QPointer<w_word> words;
};

// ---- opening and reading --------------------------------------------------------------

struct OpeningCase {
    std::vector<const char*> files;
    bool folderExists;
    const char* loaded;  // file name expected loaded, "" for none
};

class WordOpeningTest : public WordTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(WordOpeningTest, LoadsTheFirstShiArticleAfterItemOneOrItemOne)
{
    std::vector<std::pair<QString, QString>> articles;
    for (const char* name : GetParam().files)
        articles.emplace_back(QString::fromUtf8(name), QStringLiteral("内容") + QString::fromUtf8(name));
    startWith(articles, GetParam().folderExists);
    openWords();
    const QString loaded = QString::fromUtf8(GetParam().loaded);
    EXPECT_EQ(words->current_fname, loaded);
    if (loaded.isEmpty()) {
        EXPECT_EQ(words->lb_list->TotalItems(), 0);
        EXPECT_EQ(words->sle_title->Text(), QString());
        EXPECT_EQ(words->mle_input->Text(), QString());
        EXPECT_EQ(words->windowTitle(), windowTitleFor("", 0));
    } else {
        EXPECT_EQ(words->lb_list->SelectedItem(), loaded);
        EXPECT_EQ(words->mle_input->Text(), QStringLiteral("内容") + loaded);
    }
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("添加"));
    EXPECT_FALSE(words->cb_edi->Enabled());
    EXPECT_TRUE(words->cb_del->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Folders, WordOpeningTest,
                         ::testing::Values(OpeningCase{{}, false, ""}, OpeningCase{{}, true, ""},
                                           OpeningCase{{"a.txt", "b.txt", "施氏一.txt"}, true, "施氏一.txt"},
                                           OpeningCase{{"施氏一.txt"}, true, "施氏一.txt"},
                                           OpeningCase{{"a.txt", "b.txt"}, true, "a.txt"},
                                           // Only items after item 1 are searched for 施氏.
                                           OpeningCase{{"施氏a.txt", "施氏b.txt"}, true, "施氏b.txt"}));

TEST_F(WordTest, ReadsTheWholeTextAndCountsEveryCharacter)
{
    startWith({{"x.txt", "abc\r\n"}, {"A.TXT", "大写"}, {"a.txtb.txt", "中文"}, {"note.md", "不列出"}});
    openWords();
    EXPECT_EQ(listed(), QStringList({"A.TXT", "a.txtb.txt", "x.txt"}));

    words->lb_list->setCurrentRow(2);  // the learner picks x.txt
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("x"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("abc\r\n"));
    EXPECT_EQ(words->windowTitle(), windowTitleFor("x", 5));

    words->lb_list->setCurrentRow(0);
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("A.TXT"));
    EXPECT_EQ(words->windowTitle(), windowTitleFor("A.TXT", 2));
    words->lb_list->setCurrentRow(1);
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("ab"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("中文"));
}

TEST_F(WordTest, FailedReadKeepsThePreviousText)
{
    startWith({{"a.txt", "第一篇"}, {"b.txt", "第二篇"}});
    openWords();
    folder.remove("part/b.txt");
    words->lb_list->setCurrentRow(1);
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("b"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("第一篇"));
    EXPECT_EQ(words->windowTitle(), windowTitleFor("b", 3));
}

// ---- adding and saving ---------------------------------------------------------------

TEST_F(WordTest, AddThenSaveWritesTheArticleInTheAnsiCodePage)
{
    startWith({{"a.txt", "旧"}});
    openWords();
    const QString titleBefore = words->windowTitle();
    words->cb_add->click();
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    EXPECT_FALSE(words->cb_edi->Enabled());
    EXPECT_FALSE(words->cb_del->Enabled());
    EXPECT_EQ(words->sle_title->Text(), QString());
    EXPECT_EQ(words->mle_input->Text(), QString());
    EXPECT_EQ(words->current_fname, QString());

    // Saving without a title is refused and keeps the adding state.
    words->cb_add->click();
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("警告"));
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("标题不能为空！"));
    EXPECT_EQ(fake.messages->last().icon, pf::Icon::Exclamation);
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));

    words->sle_title->SetText(QStringLiteral("新文章"));
    words->mle_input->SetText(QStringLiteral("第一行\r\n第二行"));
    words->cb_add->click();
    EXPECT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(folder.readBytes("part/新文章.txt"), gb(QStringLiteral("第一行\r\n第二行")));
    EXPECT_EQ(listed(), QStringList({"a.txt", "新文章.txt"}));
    EXPECT_EQ(words->lb_list->SelectedIndex(), 0);
    EXPECT_EQ(words->current_fname, QStringLiteral("新文章.txt"));
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("添加"));
    EXPECT_TRUE(words->cb_del->Enabled());
    EXPECT_EQ(words->windowTitle(), titleBefore);
}

TEST_F(WordTest, SavingUnderAnExistingTitleReplacesThatArticle)
{
    startWith({{"a.txt", "旧文字"}});
    openWords();
    words->cb_add->click();
    words->sle_title->SetText(QStringLiteral("a"));
    words->mle_input->SetText(QStringLiteral("新文字"));
    words->cb_add->click();
    EXPECT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(folder.readBytes("part/a.txt"), gb(QStringLiteral("新文字")));
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
}

TEST_F(WordTest, FailedSaveIsReportedAndKeepsTheAddingState)
{
    startWith({}, false);  // no folder part: nothing can be written, none is made
    openWords();
    words->cb_add->click();
    words->sle_title->SetText(QStringLiteral("a"));
    words->mle_input->SetText(QStringLiteral("文字"));
    words->cb_add->click();
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("警告"));
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("文章保存失败！"));
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    EXPECT_EQ(words->current_fname, QString());
    EXPECT_FALSE(folder.exists("part"));
}

// ---- unsafe titles --------------------------------------------------------------------

class WordUnsafeTitleTest : public WordTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WordUnsafeTitleTest, SaveRefusesAndWritesNothing)
{
    startWith({{"a.txt", "文字"}});
    openWords();
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    words->cb_add->click();
    words->sle_title->SetText(QString::fromUtf8(GetParam()));
    words->mle_input->SetText(QStringLiteral("不该写出"));
    words->cb_add->click();
    ASSERT_EQ(fake.messages->requests.size(), 1u) << GetParam();
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("警告"));
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(QDir(folder.file("part")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_P(WordUnsafeTitleTest, RetitlingRefusesAndRenamesNothing)
{
    startWith({{"a.txt", "文字"}});
    openWords();
    words->sle_title->SetText(QString::fromUtf8(GetParam()));
    words->mle_input->SetText(QStringLiteral("改过"));
    words->cb_edi->SetEnabled(true);
    words->cb_edi->click();
    ASSERT_EQ(fake.messages->requests.size(), 1u) << GetParam();
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(folder.readBytes("part/a.txt"), gb(QStringLiteral("文字")));
    EXPECT_EQ(words->current_fname, QStringLiteral("a.txt"));
}

INSTANTIATE_TEST_SUITE_P(Titles, WordUnsafeTitleTest,
                         ::testing::Values("../up", "sub/a", "sub\\a", "c:a", "a*", "a?", "a\"b", "a<b",
                                           "a>b", "a|b", "a\tb", "a\nb", "CON", "nul", "com1.x"));

TEST_F(WordTest, OrdinaryTitlesAreSafe)
{
    // Dots name no other folder once no separator is in the title.
    for (const char* title : {"施氏食狮史", "a.b", "my article", "第1篇（新）", "a.txt", "a..b", "..", "等待..."})
        EXPECT_TRUE(w_word::isSafeTitle(QString::fromUtf8(title))) << title;
}

TEST_F(WordTest, TitleWithDotsIsSavedInsideTheFolder)
{
    startWith({});
    openWords();
    words->cb_add->click();
    words->sle_title->SetText(QStringLiteral("第一章..续"));
    words->mle_input->SetText(QStringLiteral("正文"));
    words->cb_add->click();
    EXPECT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(partFiles(), QStringList({"第一章..续.txt"}));
    EXPECT_EQ(listed(), QStringList({"第一章..续.txt"}));
}

// ---- what is written reads back ------------------------------------------------------------

class WordRoundTripTest : public WordTest, public ::testing::WithParamInterface<const char*> {};

// Saved and read again, by the article manager and by the practice window's
// reader alike, an article is the text that was saved. The lone 模 is stored
// in GB18030 as C4 A3, which is also well-formed UTF-8 (for ģ).
TEST_P(WordRoundTripTest, SavedOrRewrittenArticleReadsBackUnchanged)
{
    const QString text = QString::fromUtf8(GetParam());
    startWith({{"a.txt", "原文"}});
    openWords();

    words->cb_add->click();
    words->sle_title->SetText(QStringLiteral("b"));
    words->mle_input->SetText(text);
    words->cb_add->click();
    ASSERT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(pf::readTextFile(folder.file("part/b.txt")), std::optional<QString>(text));
    words->lb_list->setCurrentRow(1);
    EXPECT_EQ(words->current_fname, QStringLiteral("b.txt"));
    EXPECT_EQ(words->mle_input->Text(), text);

    words->lb_list->setCurrentRow(0);
    words->mle_input->SetText(text);
    words->cb_edi->SetEnabled(true);
    words->cb_edi->click();
    EXPECT_EQ(pf::readTextFile(folder.file("part/a.txt")), std::optional<QString>(text));
}

INSTANTIATE_TEST_SUITE_P(Texts, WordRoundTripTest,
                         ::testing::Values("模", "abc模", "模\r\n", "中文\r\n第二行", "plain text", "", "𠀀字"));

TEST_F(WordTest, OrdinaryChineseTextIsStoredInTheAnsiCodePage)
{
    startWith({});
    openWords();
    words->cb_add->click();
    words->sle_title->SetText(QStringLiteral("t"));
    words->mle_input->SetText(QStringLiteral("模型"));
    words->cb_add->click();
    EXPECT_EQ(folder.readBytes("part/t.txt"), gb(QStringLiteral("模型")));
}

// ---- editing and retitling ----------------------------------------------------------

TEST_F(WordTest, EditRewritesThenRetitlesAndTheNextEditWritesTheNewName)
{
    startWith({{"a.txt", "原文"}, {"b.txt", "别的"}});
    openWords();
    words->mle_input->SetText(QStringLiteral("改写"));
    words->cb_edi->SetEnabled(true);
    words->cb_edi->click();
    EXPECT_EQ(folder.readBytes("part/a.txt"), gb(QStringLiteral("改写")));
    EXPECT_FALSE(words->cb_edi->Enabled());

    words->sle_title->SetText(QStringLiteral("c"));
    words->cb_edi->SetEnabled(true);
    words->cb_edi->click();
    EXPECT_EQ(partFiles(), QStringList({"b.txt", "c.txt"}));
    EXPECT_EQ(listed(), QStringList({"b.txt", "c.txt"}));
    EXPECT_EQ(words->lb_list->SelectedIndex(), 0);
    EXPECT_EQ(words->current_fname, QStringLiteral("c.txt"));

    words->mle_input->SetText(QStringLiteral("第三次"));
    words->cb_edi->SetEnabled(true);
    words->cb_edi->click();
    EXPECT_EQ(folder.readBytes("part/c.txt"), gb(QStringLiteral("第三次")));
    EXPECT_TRUE(fake.messages->requests.empty());
}

TEST_F(WordTest, RetitlingOntoAnotherArticleIsRefusedAndLosesNeither)
{
    startWith({{"a.txt", "甲"}, {"b.txt", "乙"}});
    openWords();
    words->sle_title->SetText(QStringLiteral("b"));
    words->mle_input->SetText(QStringLiteral("甲改"));
    words->cb_edi->SetEnabled(true);
    words->cb_edi->click();
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("警告"));
    // The text is written under the old title; the other article stays.
    EXPECT_EQ(folder.readBytes("part/a.txt"), gb(QStringLiteral("甲改")));
    EXPECT_EQ(folder.readBytes("part/b.txt"), gb(QStringLiteral("乙")));
    EXPECT_EQ(words->current_fname, QStringLiteral("a.txt"));
    EXPECT_EQ(listed(), QStringList({"a.txt", "b.txt"}));
}

TEST_F(WordTest, FailedRewriteIsReportedAndLeavesTheEditEnabled)
{
    startWith({{"a.txt", "原文"}});
    openWords();
    QFile::setPermissions(folder.file("part/a.txt"), QFile::ReadOwner);
    words->mle_input->SetText(QStringLiteral("改写"));
    words->sle_title->SetText(QStringLiteral("b"));
    words->cb_edi->SetEnabled(true);
    words->cb_edi->click();
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("文章保存失败！"));
    EXPECT_TRUE(words->cb_edi->Enabled());
    EXPECT_EQ(words->current_txt, QStringLiteral("原文"));
    // Not renamed either.
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    QFile::setPermissions(folder.file("part/a.txt"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(folder.readBytes("part/a.txt"), gb(QStringLiteral("原文")));
}

TEST_F(WordTest, EditWithEmptyTitleRenamesToDotTxt)
{
    startWith({{"a.txt", "原文"}});
    openWords();
    words->sle_title->SetText(QString());
    words->cb_edi->SetEnabled(true);
    words->cb_edi->click();
    EXPECT_EQ(partFiles(), QStringList({".txt"}));
    EXPECT_EQ(words->current_fname, QStringLiteral(".txt"));
    // The list shows the article under that name.
    EXPECT_EQ(words->lb_list->TotalItems(), 1);
    EXPECT_EQ(words->lb_list->Text(1), QStringLiteral(".txt"));
}

TEST_F(WordTest, SelectingInTheAddingStateLoadsTheArticleAndKeepsTheAddingState)
{
    startWith({{"a.txt", "甲"}, {"b.txt", "乙"}});
    openWords();
    words->cb_add->click();
    words->lb_list->setCurrentRow(1);  // the learner picks b.txt
    EXPECT_EQ(words->current_fname, QStringLiteral("b.txt"));
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("b"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("乙"));
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    EXPECT_FALSE(words->cb_del->Enabled());

    // "保存" then saves the shown article under the shown title.
    words->mle_input->SetText(QStringLiteral("乙改"));
    words->cb_add->click();
    EXPECT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(folder.readBytes("part/b.txt"), gb(QStringLiteral("乙改")));
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("添加"));
    EXPECT_TRUE(words->cb_del->Enabled());
    EXPECT_EQ(words->lb_list->SelectedIndex(), 0);
}

TEST_F(WordTest, KeyReleasesEnableTheEditOnlyWhileSomethingDiffers)
{
    startWith({{"a.txt", "原文"}});
    openWords();
    QTest::keyClick(words->sle_title, Qt::Key_End);
    processEvents();
    EXPECT_FALSE(words->cb_edi->Enabled());

    typeTitle("b");
    EXPECT_TRUE(words->cb_edi->Enabled());
    QTest::keyClick(words->sle_title, Qt::Key_Backspace);
    processEvents();
    EXPECT_FALSE(words->cb_edi->Enabled());

    // Letter case counts.
    words->sle_title->SetText(QStringLiteral("A"));
    QTest::keyClick(words->sle_title, Qt::Key_End);
    EXPECT_TRUE(words->cb_edi->Enabled());
    words->sle_title->SetText(QStringLiteral("a"));

    QTest::keyClicks(words->mle_input, "x");
    processEvents();
    EXPECT_TRUE(words->cb_edi->Enabled());
    QTest::keyClick(words->mle_input, Qt::Key_Backspace);
    processEvents();
    EXPECT_FALSE(words->cb_edi->Enabled());
}

TEST_F(WordTest, EditInTheAddingStateWritesAndRenamesNothing)
{
    startWith({{"a.txt", "原文"}});
    openWords();
    words->cb_add->click();
    typeTitle("new");
    EXPECT_TRUE(words->cb_edi->Enabled());
    words->cb_edi->click();
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(listed(), QStringList({"a.txt"}));
    EXPECT_EQ(words->current_fname, QString());
    EXPECT_FALSE(words->cb_edi->Enabled());
}

// ---- deleting -------------------------------------------------------------------------

struct DeleteCase {
    std::vector<const char*> files;
    int selectedRow;      // 0-based row the learner picks
    const char* deleted;
    const char* loadedAfter;  // "" for none
};

class WordDeleteTest : public WordTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(WordDeleteTest, DeletesTheLoadedArticleAndLoadsTheOneAtItsPlace)
{
    std::vector<std::pair<QString, QString>> articles;
    for (const char* name : GetParam().files)
        articles.emplace_back(QString::fromUtf8(name), QString::fromUtf8(name).left(1));
    startWith(articles);
    openWords();
    words->lb_list->setCurrentRow(GetParam().selectedRow);

    fake.messages->answers.push_back(1);  // Yes
    words->cb_del->click();
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("您真的要删除这篇文章吗？删除了就找不回来了！"));
    EXPECT_EQ(fake.messages->last().buttons, pf::Buttons::YesNo);
    EXPECT_EQ(fake.messages->last().defaultButton, 1);
    EXPECT_FALSE(folder.exists("part/" + QString::fromUtf8(GetParam().deleted)));
    const QString loaded = QString::fromUtf8(GetParam().loadedAfter);
    EXPECT_EQ(words->current_fname, loaded);
    EXPECT_EQ(words->lb_list->SelectedItem(), loaded);
    if (loaded.isEmpty())
        EXPECT_EQ(words->windowTitle(), windowTitleFor("", 0));
    else
        EXPECT_EQ(words->mle_input->Text(), loaded.left(1));
}

INSTANTIATE_TEST_SUITE_P(Places, WordDeleteTest,
                         ::testing::Values(DeleteCase{{"a.txt", "b.txt", "c.txt"}, 1, "b.txt", "c.txt"},
                                           DeleteCase{{"a.txt", "b.txt", "c.txt"}, 2, "c.txt", "b.txt"},
                                           DeleteCase{{"a.txt"}, 0, "a.txt", ""}));

TEST_F(WordTest, DeleteAnsweredNoKeepsEverything)
{
    startWith({{"a.txt", "原文"}});
    openWords();
    fake.messages->answers.push_back(2);
    words->cb_del->click();
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(words->current_fname, QStringLiteral("a.txt"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("原文"));
}

TEST_F(WordTest, DeleteAfterASaveDeletesTheSavedArticleAndLoadsNothing)
{
    startWith({{"a.txt", "原文"}});
    openWords();
    words->cb_add->click();
    words->sle_title->SetText(QStringLiteral("b"));
    words->mle_input->SetText(QStringLiteral("新"));
    words->cb_add->click();
    fake.messages->answers.push_back(1);
    words->cb_del->click();
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(words->current_fname, QString());
    EXPECT_EQ(words->lb_list->SelectedIndex(), 0);
    EXPECT_EQ(words->sle_title->Text(), QString());
}

// ---- closing and the modal opening ---------------------------------------------------------

TEST_F(WordTest, ClosingRefillsThePracticeArticleListWithoutLoadingAnything)
{
    startWith({{"a.txt", "原文"}});
    const QString practiceText = w->text.ls_string;
    openWords();
    words->cb_add->click();
    words->sle_title->SetText(QStringLiteral("b"));
    words->mle_input->SetText(QStringLiteral("新"));
    words->cb_add->click();
    words->close();
    processEvents();
    QStringList entries;
    for (int i = 1; i <= w->ddlb_3->TotalItems(); ++i)
        entries << w->ddlb_3->Text(i);
    EXPECT_EQ(entries, QStringList({"", "a.txt", "b.txt"}));
    EXPECT_EQ(w->ddlb_3->Text(), QString());
    EXPECT_EQ(w->text.ls_string, practiceText);
}

TEST_F(WordTest, ArticleCommandPausesAndWaitsUntilTheModalWindowCloses)
{
    startWith({{"a.txt", "原文"}});
    w->text.ls_time = QStringLiteral("1");
    w->Timer(1);
    bool seenOpen = false;
    QTimer::singleShot(0, [&] {
        w_word* open = app->articleWindow();
        if (open) {
            seenOpen = true;
            EXPECT_TRUE(open->isModal());
            EXPECT_EQ(w->text.ls_time, QStringLiteral("2"));
            EXPECT_FALSE(w->timerRunning());
            EXPECT_EQ(open->current_fname, QStringLiteral("a.txt"));
            open->close();
        }
    });
    w->st_word_doubleclicked();  // returns only after the window has closed
    EXPECT_TRUE(seenOpen);
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
}

}  // namespace
