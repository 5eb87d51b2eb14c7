// The article manager: the list of article files, reading, adding, editing,
// retitling and deleting articles, the titles it refuses, reported write
// failures, and the practice window's article list after it closes.

#include "support/param_names.h"
#include "support/word_fixture.h"

#include "platform/services/files.h"
#include "platform/widgets/controls.h"
#include "tools/w_word.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

class WordTest : public WordWindowTest {
protected:
    // The practice window over the small data set, with exactly these
    // article files (name, GB18030 text) in the folder part.
    void startWith(const std::vector<std::pair<QString, QString>>& articles, bool withFolder = true)
    {
        folder.writeSmallData();
        // Comes after writeSmallData(), so an article folder belonging to the data set cannot add
        // entries to the expected lists.
        folder.remove("part");
        // The folder is made even when there are no articles. That keeps two starting points
        // apart: an empty folder, and no folder at all when withFolder is false.
        if (withFolder)
            QDir(folder.path()).mkpath("part");
        for (const auto& [name, text] : articles)
            folder.writeGb("part/" + name, text);
        // Started once the files are in place, so the practice window begins with the same folder
        // contents as the manager will see.
        start();
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on
        // with its next statement.
        ASSERT_NE(w, nullptr);
    }

    // The count is the length of the text with line ends included: title x and count 5 give "文章：x
    // 字数：5".
    QString windowTitleFor(const QString& title, int count) const
    {
        return QStringLiteral("文章：") + title + QStringLiteral("   字数：") + QString::number(count);
    }

    // A click on the list's empty space below its entries.
    void clickBesideTheItems()
    {
        QListWidget* list = words->lb_list;
        // The bottom edge of the last entry, or 0 for an empty list. The click lands 20 pixels
        // lower, and the assertion makes sure that this point is still inside the viewport.
        const int below = list->count() > 0 ? list->visualItemRect(list->item(list->count() - 1)).bottom() : 0;
        ASSERT_LT(below + 20, list->viewport()->height());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, below + 20));
        processEvents();
    }

    // Adds an article with the add button: 添加, the title, the text, 保存.
    void addArticle(const QString& title, const QString& text)
    {
        // The same button serves twice: the first click enters the adding state and empties both
        // boxes, the last one saves. The manager must therefore not be in the adding state
        // already. After a refused or failed save it stays in that state, which callers check by
        // the button text.
        click(words->cb_add);
        enter(words->sle_title, title);
        enter(words->mle_input, text);
        click(words->cb_add);
    }
};

// ---- opening and reading --------------------------------------------------------------

struct OpeningCase {
    std::vector<const char*> files;
    // When false, the folder part is left out altogether; the case that uses it lists no files.
    bool folderExists;
    const char* loaded;  // file name expected loaded, "" for none
};

class WordOpeningTest : public WordTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(WordOpeningTest, LoadsTheFirstShiArticleAfterItemOneOrItemOne)
{
    // The text of a file is 内容 followed by its own name, so the text on display proves which file
    // was read, independently of current_fname.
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
        // Loading on opening also selects the entry, in contrast to a save, after which nothing is
        // selected.
        EXPECT_EQ(words->lb_list->SelectedItem(), loaded);
        EXPECT_EQ(words->mle_input->Text(), QStringLiteral("内容") + loaded);
    }
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("添加"));
    // Editing is off because title and text still equal what was loaded. Deleting is on even when
    // the folder held nothing to load.
    EXPECT_FALSE(words->cb_edi->Enabled());
    EXPECT_TRUE(words->cb_del->Enabled());
}

// A lone 施氏一.txt is item one and so is loaded by the fallback, not by the search. With a.txt and
// b.txt the search finds nothing and item one, a.txt, is loaded.
INSTANTIATE_TEST_SUITE_P(Folders, WordOpeningTest,
                         ::testing::Values(OpeningCase{{}, false, ""}, OpeningCase{{}, true, ""},
                                           OpeningCase{{"a.txt", "b.txt", "施氏一.txt"}, true, "施氏一.txt"},
                                           OpeningCase{{"施氏一.txt"}, true, "施氏一.txt"},
                                           OpeningCase{{"a.txt", "b.txt"}, true, "a.txt"},
                                           // Only items after item 1 are searched for 施氏.
                                           OpeningCase{{"施氏a.txt", "施氏b.txt"}, true, "施氏b.txt"}),
                         [](const ::testing::TestParamInfo<OpeningCase>& info) {
                             const OpeningCase& c = info.param;
                             // Test names within a suite must be unique, and both cases without
                             // files would otherwise be spelled 0Files with the same empty name.
                             if (!c.folderExists)
                                 return std::string("NoFolder");
                             return std::to_string(c.files.size()) + "Files_Loads_" + test_names::spelled(c.loaded);
                         });

TEST_F(WordTest, ReadsTheWholeTextAndCountsEveryCharacter)
{
    // The names probe the extension: A.TXT is listed despite its capitals, note.md is not, and
    // a.txtb.txt has the extension in its middle as well as at its end.
    startWith({{"x.txt", "abc\r\n"}, {"A.TXT", "大写"}, {"a.txtb.txt", "中文"}, {"note.md", "不列出"}});
    openWords();
    EXPECT_EQ(listed(), QStringList({"A.TXT", "a.txtb.txt", "x.txt"}));

    clickItem(3);
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("x"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("abc\r\n"));
    // Both characters of the line end count: three letters, CR and LF make 5.
    EXPECT_EQ(words->windowTitle(), windowTitleFor("x", 5));

    clickItem(1);
    // The extension is taken off the title in lower case, so A.TXT stays whole. In a.txtb.txt
    // below both occurrences go, which leaves "ab".
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("A.TXT"));
    EXPECT_EQ(words->windowTitle(), windowTitleFor("A.TXT", 2));
    // The click has left the focus in the list, so the arrow key moves to item 2 and loads it just
    // as a click would.
    pressKey(Qt::Key_Down);
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("ab"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("中文"));
}

TEST_F(WordTest, FailedReadKeepsThePreviousText)
{
    startWith({{"a.txt", "第一篇"}, {"b.txt", "第二篇"}});
    openWords();
    // Removed after the list was filled, so the entry can still be clicked although its file is
    // gone.
    folder.remove("part/b.txt");
    clickItem(2);
    // The title follows the clicked entry even though the read fails, while the text box keeps
    // 第一篇. The count of 3 in the window title is therefore that of the kept text.
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("b"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("第一篇"));
    EXPECT_EQ(words->windowTitle(), windowTitleFor("b", 3));
}

// ---- the list keeps unsaved edits until the learner chooses an item --------------------------

struct ListArrival {
    const char* name;
    // Takes the base fixture because WordListArrivalTest is declared further down. The functions
    // cast back to it, which holds since that suite's test body is what calls them with *this.
    std::function<void(WordTest&)> arrive;
};

// GoogleTest finds this overload through the argument's type and uses it in failure output;
// without it a struct like this is printed as raw bytes.
void PrintTo(const ListArrival& c, std::ostream* os)
{
    *os << c.name;
}

// The using declarations make these protected members public, because the lambdas in the parameter
// list stand outside the class and reach them through a reference.
class WordListArrivalTest : public WordTest, public ::testing::WithParamInterface<ListArrival> {
public:
    using WordTest::clickBesideTheItems;
    using WordTest::pressKey;
    using WordTest::processEvents;
    using WordTest::words;
};

TEST_P(WordListArrivalTest, FocusArrivingInTheListKeepsTheUnsavedText)
{
    startWith({{"tabtest.txt", "别的文章"}});
    openWords();
    addArticle("zz", "AAA");
    ASSERT_EQ(listed(), QStringList({"tabtest.txt", "zz.txt"}));
    // Index 0 means that nothing is selected. This is the state that matters here: zz.txt is
    // loaded but has no selected entry, so a list that picked an item on receiving focus would
    // overwrite the unsaved text.
    ASSERT_EQ(words->lb_list->SelectedIndex(), 0);
    enter(words->mle_input, " BBB");

    GetParam().arrive(*this);
    ASSERT_TRUE(words->lb_list->hasFocus());
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("zz"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("AAA BBB"));
    EXPECT_EQ(words->current_fname, QStringLiteral("zz.txt"));
    EXPECT_EQ(words->lb_list->SelectedIndex(), 0);
    EXPECT_TRUE(words->cb_edi->Enabled());

    // The learner's choice loads: item 1, which Qt may hold as current
    // without selecting it, then the next item by the arrow key.
    clickItem(1);
    EXPECT_EQ(words->current_fname, QStringLiteral("tabtest.txt"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("别的文章"));
    pressKey(Qt::Key_Down);
    EXPECT_EQ(words->current_fname, QStringLiteral("zz.txt"));
    // Choosing an entry reads the file again, so the unsaved " BBB" is gone and the text is the
    // "AAA" that addArticle() stored.
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("AAA"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WordListArrivalTest,
    ::testing::Values(
        // From the text box: the title, 添加, then the list.
        ListArrival{"TabThreeTimes",
                    [](WordTest& t) {
                        auto& self = static_cast<WordListArrivalTest&>(t);
                        for (int i = 0; i < 3; ++i)
                            self.pressKey(Qt::Key_Tab);
                    }},
        ListArrival{"ClickBesideTheItems",
                    [](WordTest& t) { static_cast<WordListArrivalTest&>(t).clickBesideTheItems(); }},
        // The list keeps the focus while another window is active; it comes
        // back to the list when the article manager is active again.
        ListArrival{"WindowActiveAgain",
                    [](WordTest& t) {
                        auto& self = static_cast<WordListArrivalTest&>(t);
                        self.clickBesideTheItems();
                        // The Qt::Window flag makes this a top-level window of its own despite the
                        // parent, so it can take the activation away from the manager.
                        auto* other = new QWidget(self.words, Qt::Window);
                        other->show();
                        other->activateWindow();
                        // Activation changes arrive as events; they have to be processed before
                        // isActiveWindow() can tell the new state.
                        WordListArrivalTest::processEvents();
                        ASSERT_FALSE(self.words->isActiveWindow());
                        delete other;
                        self.words->activateWindow();
                        WordListArrivalTest::processEvents();
                        ASSERT_TRUE(self.words->isActiveWindow());
                    }}),
    [](const ::testing::TestParamInfo<ListArrival>& info) { return std::string(info.param.name); });

// ---- adding and saving ---------------------------------------------------------------

TEST_F(WordTest, AddThenSaveWritesTheArticleInTheAnsiCodePage)
{
    startWith({{"a.txt", "旧"}});
    openWords();
    // Kept for the last check: adding and saving leave the caption as it was, although another
    // article is current by then.
    const QString titleBefore = words->windowTitle();
    click(words->cb_add);
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    EXPECT_FALSE(words->cb_edi->Enabled());
    EXPECT_FALSE(words->cb_del->Enabled());
    EXPECT_EQ(words->sle_title->Text(), QString());
    EXPECT_EQ(words->mle_input->Text(), QString());
    // An empty name means that no article is loaded, which is what sets the adding state apart
    // from an edit of a.txt.
    EXPECT_EQ(words->current_fname, QString());

    // Saving without a title is refused and keeps the adding state.
    click(words->cb_add);
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("警告"));
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("标题不能为空！"));
    EXPECT_EQ(fake.messages->last().icon, pf::Icon::Exclamation);
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));

    enter(words->sle_title, QStringLiteral("新文章"));
    enter(words->mle_input, QStringLiteral("第一行\r\n第二行"));
    click(words->cb_add);
    // Still the one request from the refused save, so the successful save has shown no message.
    EXPECT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(folder.readBytes("part/新文章.txt"), gb(QStringLiteral("第一行\r\n第二行")));
    EXPECT_EQ(listed(), QStringList({"a.txt", "新文章.txt"}));
    // The list is filled again with the new entry but selects nothing; current_fname alone tells
    // which article is loaded.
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
    addArticle("a", QStringLiteral("新文字"));
    // The old article is replaced without a question to the learner.
    EXPECT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(folder.readBytes("part/a.txt"), gb(QStringLiteral("新文字")));
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
}

TEST_F(WordTest, FailedSaveIsReportedAndKeepsTheAddingState)
{
    startWith({}, false);  // no folder part: nothing can be written, none is made
    openWords();
    addArticle("a", QStringLiteral("文字"));
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("警告"));
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("文章保存失败！"));
    // The typed article is not lost: the button still offers to save, and no file name is taken
    // over for a file that was not written.
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    EXPECT_EQ(words->current_fname, QString());
    EXPECT_FALSE(folder.exists("part"));
}

// ---- unsafe titles --------------------------------------------------------------------

struct Title {
    QString text;
};

void PrintTo(const Title& title, std::ostream* os)
{
    for (QChar ch : title.text)
        *os << (ch.isPrint() && ch.unicode() < 0x80 ? QString(ch)
                                                    : QString("\\u%1").arg(ch.unicode(), 4, 16, QChar('0')))
                   .toStdString();
}

class WordUnsafeTitleTest : public WordTest, public ::testing::WithParamInterface<Title> {};

TEST_P(WordUnsafeTitleTest, SaveRefusesAndWritesNothing)
{
    startWith({{"a.txt", "文字"}});
    openWords();
    // A listing of the parent folder, because a title such as ../up would put its file beside part
    // and not in it.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    addArticle(GetParam().text, QStringLiteral("不该写出"));
    // Guards the test itself: if a box had dropped or changed a control character on the way in, a
    // different title would be under test.
    ASSERT_EQ(words->sle_title->Text(), GetParam().text);
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("警告"));
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("标题含有文件名不允许的字符，请修改标题！"));
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(QDir(folder.file("part")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_P(WordUnsafeTitleTest, RetitlingRefusesAndRenamesNothing)
{
    startWith({{"a.txt", "文字"}});
    openWords();
    replace(words->sle_title, GetParam().text);
    // The text is changed along with the title to show that a refused title stops the whole edit:
    // the file still holds 文字 afterwards, so the title is checked before the text is written.
    enter(words->mle_input, QStringLiteral("改过"));
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("标题含有文件名不允许的字符，请修改标题！"));
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(folder.readBytes("part/a.txt"), gb(QStringLiteral("文字")));
    EXPECT_EQ(words->current_fname, QStringLiteral("a.txt"));
}

// CON, nul and com1.x stand for the device names of Windows, which are reserved in either letter
// case and also with an extension.
INSTANTIATE_TEST_SUITE_P(
    Titles, WordUnsafeTitleTest,
    ::testing::Values(Title{QStringLiteral("../up")}, Title{QStringLiteral("sub/a")}, Title{QStringLiteral("sub\\a")},
                      Title{QStringLiteral("c:a")}, Title{QStringLiteral("a*")}, Title{QStringLiteral("a?")},
                      Title{QStringLiteral("a\"b")}, Title{QStringLiteral("a<b")}, Title{QStringLiteral("a>b")},
                      Title{QStringLiteral("a|b")}, Title{QStringLiteral("CON")}, Title{QStringLiteral("nul")},
                      Title{QStringLiteral("com1.x")},
                      // Control characters: C0, DEL and C1.
                      Title{QStringLiteral("a\tb")}, Title{QStringLiteral("a\nb")}, Title{QStringLiteral("\x01")},
                      Title{QStringLiteral("a\x1f")}, Title{QStringLiteral("a\x7f")}, Title{QStringLiteral("a\u0080")},
                      Title{QStringLiteral("a\u0085b")}, Title{QStringLiteral("\u009fz")}),
    [](const ::testing::TestParamInfo<Title>& info) { return test_names::spelled(info.param.text.toStdString()); });

// isSafeTitle() is static and is called directly, so this test opens no window. A title of two
// dots is harmless because the extension turns it into the file name "...txt".
TEST_F(WordTest, OrdinaryTitlesAreSafe)
{
    // Dots name no other folder once no separator is in the title; other
    // characters of the Latin-1 range than the controls are ordinary.
    for (const char* title :
         {"施氏食狮史", "a.b", "my article", "第1篇（新）", "a.txt", "a..b", "..", "等待...", "café", "a\u00a0b"})
        EXPECT_TRUE(w_word::isSafeTitle(QString::fromUtf8(title))) << title;
}

TEST_F(WordTest, TitleWithDotsIsSavedInsideTheFolder)
{
    startWith({});
    openWords();
    addArticle(QStringLiteral("第一章..续"), QStringLiteral("正文"));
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

    addArticle("b", text);
    ASSERT_TRUE(fake.messages->requests.empty());
    // Comparing optionals keeps a failed read apart from an empty article, which matters for the
    // parameter "".
    EXPECT_EQ(pf::readTextFile(folder.file("part/b.txt")), std::optional<QString>(text));
    clickItem(2);
    EXPECT_EQ(words->current_fname, QStringLiteral("b.txt"));
    EXPECT_EQ(words->mle_input->Text(), text);

    // Covers the second way to the disk: the first half saves a new file with the add button, this
    // half loads a.txt and rewrites it with the edit button.
    clickItem(1);
    replace(words->mle_input, text);
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    EXPECT_EQ(pf::readTextFile(folder.file("part/a.txt")), std::optional<QString>(text));
}

// The character 𠀀 takes two QChars. Neither half is ASCII or a control character, so keys()
// gathers both in composed and commits them together; split up, they would not be a character.
INSTANTIATE_TEST_SUITE_P(Texts, WordRoundTripTest,
                         ::testing::Values("模", "abc模", "模\r\n", "中文\r\n第二行", "plain text", "", "𠀀字"),
                         test_names::ByText{});

// An article's characters that the learner did not change are written back
// as they were: non-breaking spaces, and each line end as the file has it.
struct KeptCase {
    const char* name;
    // Raw bytes in whichever encoding the case is about, whereas written is the decoded text
    // expected after the edit.
    QByteArray file;
    // Keys at the end of the text: '^' Ctrl+Home, '~' Right, '<' Backspace,
    // '>' Delete, '\n' Enter; other characters typed.
    const char* keys;
    QString written;
};

void PrintTo(const KeptCase& c, std::ostream* os)
{
    *os << c.name;
}

class WordKeptTextTest : public WordTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(WordKeptTextTest, UnchangedCharactersAreWrittenBackAsTheyWere)
{
    startWith({});
    // Written as bytes because writeGb() would encode the text itself, and before openWords() so
    // that the manager finds the file when it opens.
    folder.writeBytes("part/a.txt", GetParam().file);
    openWords();
    const QString read = pf::decodeText(GetParam().file);
    ASSERT_EQ(words->current_fname, QStringLiteral("a.txt"));
    // The plain text that Qt gives for a QPlainTextEdit has ordinary spaces for non-breaking ones
    // and a line feed for a line end. Text() has to return what the file really holds.
    ASSERT_EQ(words->mle_input->Text(), read);

    // A character typed and erased again is no change.
    click(words->mle_input);
    toTheEnd(words->mle_input);
    typeKeys("x");
    EXPECT_TRUE(words->cb_edi->Enabled());
    pressKey(Qt::Key_Backspace);
    // The button follows a comparison with the loaded text, not a flag that typing sets, so
    // undoing the change by hand switches it off again.
    EXPECT_FALSE(words->cb_edi->Enabled());
    EXPECT_EQ(words->mle_input->Text(), read);

    // The cursor is still at the end of the text after the typed and erased x, as script()
    // requires.
    script(GetParam().keys);
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
    EXPECT_TRUE(fake.messages->requests.empty());
    EXPECT_EQ(pf::readTextFile(folder.file("part/a.txt")), std::optional<QString>(GetParam().written));
    // current_txt is the text later edits are compared with, so it must move on to what was just
    // written.
    EXPECT_EQ(words->current_txt, GetParam().written);
}

// A typed Enter is stored as CR LF while existing line ends stay as they are. In "a\nb\rc" two
// Backspaces take c and then the CR, leaving "a\nb". In "a\r\n\nb" the script goes to the start,
// moves past a and deletes the CR LF as one line end, leaving "a\nb". The literals are split
// before b because a hexadecimal escape would otherwise swallow that letter.
INSTANTIATE_TEST_SUITE_P(
    Files, WordKeptTextTest,
    ::testing::Values(
        KeptCase{"NoBreakSpaceInUtf8", QByteArray("a\xc2\xa0" "b"), "c", QStringLiteral("a\u00a0bc")},
        KeptCase{"NoBreakSpacesBeforeAnEditAtTheStart", QByteArray("a\xc2\xa0\xc2\xa0" "b\n"), "^z",
                 QStringLiteral("za\u00a0\u00a0b\n")},
        KeptCase{"LoneLineFeed", QByteArray("a\nb"), "c", QStringLiteral("a\nbc")},
        KeptCase{"LoneCarriageReturn", QByteArray("a\rb"), "c", QStringLiteral("a\rbc")},
        KeptCase{"EveryLineEndWithANewLineTyped", QByteArray("x\r\ny\nz\rw"), "\nv",
                 QStringLiteral("x\r\ny\nz\rw\r\nv")},
        KeptCase{"ErasedLineEndTakesOnlyItself", QByteArray("a\nb\rc"), "<<", QStringLiteral("a\nb")},
        KeptCase{"FirstOfTwoLineEndsDeleted", QByteArray("a\r\n\nb"), "^~>", QStringLiteral("a\nb")},
        KeptCase{"ChineseInTheAnsiCodePage", gb(QStringLiteral("中\n文\u00a0")), "x", QStringLiteral("中\n文\u00a0x")}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

TEST_F(WordTest, OrdinaryChineseTextIsStoredInTheAnsiCodePage)
{
    startWith({});
    openWords();
    addArticle("t", QStringLiteral("模型"));
    // Compares bytes and not decoded text, since a UTF-8 file would decode to the same two
    // characters.
    EXPECT_EQ(folder.readBytes("part/t.txt"), gb(QStringLiteral("模型")));
}

// ---- editing and retitling ----------------------------------------------------------

TEST_F(WordTest, EditRewritesThenRetitlesAndTheNextEditWritesTheNewName)
{
    startWith({{"a.txt", "原文"}, {"b.txt", "别的"}});
    openWords();
    replace(words->mle_input, QStringLiteral("改写"));
    click(words->cb_edi);
    EXPECT_EQ(folder.readBytes("part/a.txt"), gb(QStringLiteral("改写")));
    // Once written, title and text equal the stored article again, so there is nothing left to
    // edit.
    EXPECT_FALSE(words->cb_edi->Enabled());

    // The title alone differs now, and the edit renames a.txt to c.txt. The list is filled again
    // and loses its selection.
    replace(words->sle_title, "c");
    click(words->cb_edi);
    EXPECT_EQ(partFiles(), QStringList({"b.txt", "c.txt"}));
    EXPECT_EQ(listed(), QStringList({"b.txt", "c.txt"}));
    EXPECT_EQ(words->lb_list->SelectedIndex(), 0);
    EXPECT_EQ(words->current_fname, QStringLiteral("c.txt"));

    // Shows that current_fname followed the rename: had it stayed at the old name, this edit would
    // not reach c.txt.
    replace(words->mle_input, QStringLiteral("第三次"));
    click(words->cb_edi);
    EXPECT_EQ(folder.readBytes("part/c.txt"), gb(QStringLiteral("第三次")));
    EXPECT_TRUE(fake.messages->requests.empty());
}

TEST_F(WordTest, RetitlingOntoAnotherArticleIsRefusedAndLosesNeither)
{
    startWith({{"a.txt", "甲"}, {"b.txt", "乙"}});
    openWords();
    replace(words->sle_title, "b");
    enter(words->mle_input, QStringLiteral("改"));
    click(words->cb_edi);
    // A taken title is found out later than an unsafe one: the new text is written first and just
    // the renaming is refused, so the learner keeps the changes.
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
    // The article is already loaded, so making its file read-only affects the coming write and
    // nothing before it.
    QFile::setPermissions(folder.file("part/a.txt"), QFile::ReadOwner);
    replace(words->mle_input, QStringLiteral("改写"));
    replace(words->sle_title, "b");
    click(words->cb_edi);
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("文章保存失败！"));
    // current_txt keeps the text that is really in the file, so the boxes still differ from it and
    // the learner can try again.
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
    // The edit button accepts an empty title, unlike the add button, which refuses one. The
    // extension alone then forms the file name.
    replace(words->sle_title, QString());
    ASSERT_TRUE(words->cb_edi->Enabled());
    click(words->cb_edi);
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
    click(words->cb_add);
    // Loading an article does not leave the adding state: the boxes and current_fname change, the
    // buttons do not.
    clickItem(2);
    EXPECT_EQ(words->current_fname, QStringLiteral("b.txt"));
    EXPECT_EQ(words->sle_title->Text(), QStringLiteral("b"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("乙"));
    EXPECT_EQ(words->cb_add->Text(), QStringLiteral("保存"));
    EXPECT_FALSE(words->cb_del->Enabled());

    // "保存" then saves the shown article under the shown title.
    enter(words->mle_input, QStringLiteral("改"));
    click(words->cb_add);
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
    click(words->sle_title);
    // A key that changes nothing still triggers the comparison on its release, and the result must
    // be that the edit stays off.
    pressKey(Qt::Key_End);
    EXPECT_FALSE(words->cb_edi->Enabled());

    keys("b");
    EXPECT_TRUE(words->cb_edi->Enabled());
    pressKey(Qt::Key_Backspace);
    EXPECT_FALSE(words->cb_edi->Enabled());

    // Letter case counts.
    replace(words->sle_title, "A");
    EXPECT_TRUE(words->cb_edi->Enabled());
    // The boxes are compared as they finally stand. That the title was A and then empty in between
    // leaves no trace.
    replace(words->sle_title, "a");
    EXPECT_FALSE(words->cb_edi->Enabled());

    enter(words->mle_input, "x");
    EXPECT_TRUE(words->cb_edi->Enabled());
    pressKey(Qt::Key_Backspace);
    EXPECT_FALSE(words->cb_edi->Enabled());
}

TEST_F(WordTest, EditInTheAddingStateWritesAndRenamesNothing)
{
    startWith({{"a.txt", "原文"}});
    openWords();
    click(words->cb_add);
    enter(words->sle_title, "new");
    // In the adding state there is no loaded title, so a typed one counts as a difference and
    // switches the button on.
    EXPECT_TRUE(words->cb_edi->Enabled());
    // With no loaded file name there is nothing to rewrite or rename; the click merely switches
    // the button off again.
    click(words->cb_edi);
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(listed(), QStringList({"a.txt"}));
    EXPECT_EQ(words->current_fname, QString());
    EXPECT_FALSE(words->cb_edi->Enabled());
}

// ---- deleting -------------------------------------------------------------------------

struct DeleteCase {
    std::vector<const char*> files;
    int chosen;  // the item the learner clicks
    const char* deleted;
    const char* loadedAfter;  // "" for none
};

class WordDeleteTest : public WordTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(WordDeleteTest, DeletesTheLoadedArticleAndLoadsTheOneAtItsPlace)
{
    std::vector<std::pair<QString, QString>> articles;
    // The text is the first letter of the file name, so the letter shown after the deletion tells
    // which article was loaded in its place.
    for (const char* name : GetParam().files)
        articles.emplace_back(QString::fromUtf8(name), QString::fromUtf8(name).left(1));
    startWith(articles);
    openWords();
    clickItem(GetParam().chosen);

    // The answer has to be waiting before the click, because the question is asked and answered
    // while the click is being handled. Button 1 is Yes, 2 is No.
    fake.messages->answers.push_back(1);  // Yes
    click(words->cb_del);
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

// Deleting item 2 of 3 moves c.txt up to position 2, where it is loaded. Deleting item 3 leaves
// nothing at that position, so the new last entry, b.txt, is loaded. Deleting the one article
// leaves nothing loaded.
INSTANTIATE_TEST_SUITE_P(Places, WordDeleteTest,
                         ::testing::Values(DeleteCase{{"a.txt", "b.txt", "c.txt"}, 2, "b.txt", "c.txt"},
                                           DeleteCase{{"a.txt", "b.txt", "c.txt"}, 3, "c.txt", "b.txt"},
                                           DeleteCase{{"a.txt"}, 1, "a.txt", ""}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) {
                             return "Item" + std::to_string(info.param.chosen) + "Of" +
                                    std::to_string(info.param.files.size());
                         });

TEST_F(WordTest, DeleteAnsweredNoKeepsEverything)
{
    startWith({{"a.txt", "原文"}});
    openWords();
    // Answers with the second button, No.
    fake.messages->answers.push_back(2);
    click(words->cb_del);
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(words->current_fname, QStringLiteral("a.txt"));
    EXPECT_EQ(words->mle_input->Text(), QStringLiteral("原文"));
}

TEST_F(WordTest, DeleteAfterASaveDeletesTheSavedArticleAndLoadsNothing)
{
    startWith({{"a.txt", "原文"}});
    openWords();
    addArticle("b", QStringLiteral("新"));
    fake.messages->answers.push_back(1);
    // Deletion goes by the loaded article, not by the selection: nothing is selected after the
    // save, yet b.txt is the file removed. With no selected place to go back to, a.txt is not
    // loaded in its stead.
    click(words->cb_del);
    EXPECT_EQ(partFiles(), QStringList({"a.txt"}));
    EXPECT_EQ(words->current_fname, QString());
    EXPECT_EQ(words->lb_list->SelectedIndex(), 0);
    EXPECT_EQ(words->sle_title->Text(), QString());
}

// ---- closing and the modal opening ---------------------------------------------------------

TEST_F(WordTest, ClosingRefillsThePracticeArticleListWithoutLoadingAnything)
{
    startWith({{"a.txt", "原文"}});
    // A copy taken before the manager opens, to show at the end that the practice text survived
    // the refill.
    const QString practiceText = w->text.ls_string;
    openWords();
    addArticle("b", QStringLiteral("新"));
    words->close();
    processEvents();
    QStringList entries;
    for (int i = 1; i <= w->ddlb_3->TotalItems(); ++i)
        entries << w->ddlb_3->Text(i);
    // The list begins with an empty entry, followed by the article files, the new one among them.
    // The next check shows that no article was chosen by the refill.
    EXPECT_EQ(entries, QStringList({"", "a.txt", "b.txt"}));
    EXPECT_EQ(w->ddlb_3->Text(), QString());
    EXPECT_EQ(w->text.ls_string, practiceText);
}

TEST_F(WordTest, ArticleCommandPausesAndWaitsUntilTheModalWindowCloses)
{
    startWith({{"a.txt", "原文"}});
    startClock();
    bool seenOpen = false;
    // Queued before the double click, because that call blocks in the modal window's own event
    // loop. The timer fires inside that loop, while the locals captured by reference still exist.
    QTimer::singleShot(0, [&] {
        w_word* open = app->articleWindow();
        if (open) {
            seenOpen = true;
            EXPECT_TRUE(open->isModal());
            EXPECT_EQ(w->text.ls_time, QStringLiteral("2"));
            EXPECT_FALSE(w->timerRunning());
            EXPECT_EQ(open->current_fname, QStringLiteral("a.txt"));
            // Ends the modal loop; without it the double click below would not return.
            open->close();
        }
    });
    // The double click on the label returns only after the window has closed.
    QTest::mouseDClick(w->st_word, Qt::LeftButton, {}, w->st_word->rect().center());
    // Needed because the checks inside the callback are skipped when no window was found.
    EXPECT_TRUE(seenOpen);
    // Closing the manager does not resume the practice: the button still offers to continue.
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
}

}  // namespace
