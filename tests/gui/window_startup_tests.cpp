// Start-up: which window the command line opens, the practice window's
// controls as designed, and the code table in the pop-up and search store.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_window/w_zerak_design.h"
#include "tools/w_seek.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>

namespace {

// Lays out a small data folder, starts the program over it and checks the state it comes up in,
// through the app object, the window w and its stores. Files are written, replaced or removed
// before start(), so the program meets them as it loads. The practice window's tests then compare
// the design list, the live widgets and a drawn picture, and look rows up in the search store that
// the code table filled. The replacement tests at the end call a static function of the window
// class and need neither folder nor window.
class StartupTest : public PracticeWindowTest {};

TEST_F(StartupTest, OnlyTheExactSwitchOpensTheLookupAlone)
{
    folder.writeSmallData();
    start(QStringLiteral("-s"));
    ASSERT_NE(app->lookupWindow(), nullptr);
    EXPECT_EQ(app->practiceWindow(), nullptr);
    EXPECT_EQ(app->lookupWindow()->windowTitle(), QStringLiteral("编码查询"));
    // toNativeSeparators turns slashes into backslashes on Windows, so the expected path is
    // spelled the way the platform spells it.
    EXPECT_EQ(app->gs_path, QDir::toNativeSeparators(folder.path()));
    // The lookup alone reads and writes no settings file.
    app->lookupWindow()->close();
    // The close is worked off before the folder is looked at, so a settings file written by a
    // handler of the closing would be seen here.
    processEvents();
    EXPECT_FALSE(folder.exists("config.ini"));
}

// The parameter is the raw command line as start() receives it.
class CommandLineTest : public PracticeWindowTest, public ::testing::WithParamInterface<const char*> {};

// The variants differ from "-s" by letter case, a blank before or after, another prefix or further
// text. Trimming the command line or ignoring its case before the comparison would open the lookup
// for some of them and fail here.
TEST_P(CommandLineTest, AnythingElseOpensThePracticeWindow)
{
    folder.writeSmallData();
    start(QString::fromUtf8(GetParam()));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(app->lookupWindow(), nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tarvik输入法 - 用科技书写汉字"));
}

INSTANTIATE_TEST_SUITE_P(Variants, CommandLineTest,
                         ::testing::Values("", "-S", "-s ", " -s", "/s", "-s x", "--s"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest wants unique test names made of letters, digits and
                             // underscores. The parameter goes in with quotes around it, so that a
                             // leading or trailing blank stands inside the text that is spelled
                             // out.
                             return test_names::spelled(std::string("\"") + info.param + "\"");
                         });

// A control's place and size in window units, also as laid out in pixels.
void expectPlace(const QWidget* widget, int x, int y, int width, int height)
{
    // Width and height are converted on their own, not as the distance between two converted
    // edges, so the rounding of x or y does not change the expected size.
    const QRect pixels(pf::unitsToPixelsX(x), pf::unitsToPixelsY(y), pf::unitsToPixelsX(width),
                       pf::unitsToPixelsY(height));
    // The object name goes into the message because a failure reports this line of the helper, not
    // the call that named the control.
    EXPECT_EQ(widget->geometry(), pixels) << qPrintable(widget->objectName());
}

void expectFont(const QWidget* widget, const QString& face, double points, bool bold = false)
{
    const QFont font = widget->font();
    // Guards first() against an empty list. An ASSERT leaves only this helper, so the calling test
    // goes on with its next control.
    ASSERT_FALSE(font.families().isEmpty()) << qPrintable(widget->objectName());
    // families() holds the faces asked for, not the one the system found, so the check also holds
    // on a machine where the font is not installed.
    EXPECT_EQ(font.families().first(), face) << qPrintable(widget->objectName());
    // pointSizeF() is -1 for a font sized in pixels, so this also requires that the size was set
    // in points.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), points) << qPrintable(widget->objectName());
    EXPECT_EQ(font.bold(), bold) << qPrintable(widget->objectName());
}

TEST_F(StartupTest, PracticeWindowHasEveryDesignedControl)
{
    folder.writeSmallData();
    start();
    ASSERT_NE(w, nullptr);
    // The 65 controls, in creation order.
    const QStringList created = {
        "st_version", "mle_1",   "p_jwb",    "pb_2",     "pb_1",     "p_qr",     "cb_6",     "cb_5",    "cb_4",
        "ddlb_3",     "st_word", "cb_help",  "dw_sm",    "dw_bz",    "dw_2",     "st_py",    "st_true", "st_jd",
        "st_speed",   "p_5",     "p_4",      "p_3",      "p_2",      "st_10",    "st_9",     "st_8",    "st_7",
        "st_6",       "st_5",    "p_logo",   "st_message", "st_page", "st_fjsm", "st_qdyx",  "st_bm",   "st_xz3",
        "st_xz1",     "st_xz2",  "st_fj6",   "st_fj5",   "st_fj4",   "st_fj3",   "st_fj2",   "st_fj1",  "st_step3",
        "st_step2",   "st_step1", "st_line", "st_hz2",   "st_hz1",   "ddlb_2",   "st_time",  "dw_1",    "ddlb_1",
        "st_black",   "gb_2",    "st_2",     "dw_filter", "gb_1",    "gb_4",     "st_debug", "st_sm",   "gb_3",
        "cbx_f1",     "p_mius"};
    ASSERT_EQ(created.size(), 65);
    QStringList designed;
    for (const pf::ControlDesign& spec : w_zerakDesign())
        designed << spec.name;
    // Comparing whole lists makes the order count as well as the names.
    EXPECT_EQ(designed, created);
    // The design list alone proves no widget: findChild searches the window's children at any
    // depth for one that carries the name.
    for (const QString& name : created)
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << qPrintable(name);

    // A few controls as designed: place and size, font, colours.
    expectPlace(w->st_version, 37, 512, 475, 72);
    expectFont(w->st_version, QStringLiteral("Arial"), 11);
    EXPECT_EQ(w->st_version->TextColor(), pf::colour::WindowText);
    EXPECT_EQ(w->st_version->BackColor(), pf::colour::TransparentBackground);
    expectPlace(w->cbx_f1, 3346, 508, 325, 92);
    expectFont(w->cbx_f1, QStringLiteral("微软雅黑"), 9);
    // The colour number packs red in the lowest byte, then green, then blue: 166 + 202 * 256 + 240
    // * 65536 = 15780518, the same colour as the QColor on the next line.
    EXPECT_EQ(w->cbx_f1->BackColor(), 15780518);
    EXPECT_EQ(w->cbx_f1->palette().color(QPalette::Window), QColor(166, 202, 240));
    expectPlace(w->st_time, 928, 1696, 242, 60);
    expectFont(w->st_time, QStringLiteral("微软雅黑"), 9);
    // In the same packing 128 is a half-bright red, with green and blue at 0; the 255 of st_line
    // below is full red.
    EXPECT_EQ(w->st_time->TextColor(), 128);
    expectPlace(w->st_line, 3168, 1084, 439, 92);
    expectFont(w->st_line, QStringLiteral("微软雅黑"), 11, true);
    EXPECT_EQ(w->st_line->TextColor(), 255);
    EXPECT_EQ(w->st_line->Text(), QStringLiteral("|| 二次分解"));
    expectPlace(w->st_hz1, 2738, 972, 256, 200);
    expectFont(w->st_hz1, QStringLiteral("黑体"), 33);
    expectPlace(w->st_bm, 2981, 1408, 558, 200);
    expectFont(w->st_bm, QStringLiteral("Consolas"), 16);
    EXPECT_EQ(w->st_bm->TextColor(), 0);
    expectPlace(w->cb_5, 242, 1676, 192, 104);
    expectFont(w->cb_5, QStringLiteral("微软雅黑"), 9);
    expectPlace(w->dw_1, 41, 668, 2537, 908);
    expectPlace(w->st_2, 9, 4, 3680, 388);
    EXPECT_EQ(w->st_2->BackColor(), 16777215);
    EXPECT_FALSE(w->st_2->Enabled());

    // As drawn: the header band is white where nothing lies over it, the
    // window light blue.
    const QImage drawn = w->grab().toImage();
    // The point lies inside st_2, which covers x 9 to 3689 and y 4 to 392 in window units.
    EXPECT_EQ(drawn.pixelColor(pf::unitsToPixelsX(2000), pf::unitsToPixelsY(100)), QColor(Qt::white));
    // At y 450 the point is below the band's lower edge at 392 and above st_version, which starts
    // at 512, so the window's own colour shows.
    EXPECT_EQ(drawn.pixelColor(pf::unitsToPixelsX(515), pf::unitsToPixelsY(450)), QColor(166, 202, 240));

    // Fixed size: the learner cannot resize or maximise it.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(166, 202, 240));
    EXPECT_EQ(w->st_version->Text(), QStringLiteral("Version 2.4.8.1"));
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("暂停"));
    EXPECT_EQ(w->cbx_f1->Text(), QStringLiteral("显示说明"));
    EXPECT_EQ(w->ddlb_2->TotalItems(), 6);
    EXPECT_EQ(w->ddlb_2->Text(1), QStringLiteral("基本笔画说明"));
    // The eight holders beyond the right edge lie outside the client area.
    for (QWidget* hidden : std::initializer_list<QWidget*>{w->dw_2, w->dw_bz, w->mle_1, w->p_mius, w->st_black})
        EXPECT_GE(hidden->x(), w->width()) << qPrintable(hidden->objectName());
}

TEST_F(StartupTest, TypingGridHasItsSixtyOneColumns)
{
    folder.writeSmallData();
    start();
    const QStringList& columns = w->dw_1->store().Columns();
    ASSERT_EQ(columns.size(), 61);
    EXPECT_EQ(columns.first(), QStringLiteral("as_code1"));
    // Indexes count from 0: the first names of the three groups stand twenty apart, at 0, 20 and
    // 40, and as_code21 comes last, at index 60.
    EXPECT_EQ(columns[20], QStringLiteral("as_hz1"));
    EXPECT_EQ(columns[40], QStringLiteral("as_chinese1"));
    EXPECT_EQ(columns.last(), QStringLiteral("as_code21"));
    EXPECT_EQ(w->dw_1->Describe("as_chinese4.Font.Face"), QStringLiteral("宋体"));
    // Describe answers with text, so the numeric property is compared as a string, sign included.
    EXPECT_EQ(w->dw_1->Describe("as_chinese4.Font.Height"), QStringLiteral("-20"));
    EXPECT_EQ(w->dw_1->Describe("as_code7.Font.Height"), QStringLiteral("-18"));
    EXPECT_EQ(w->dw_1->Describe("as_hz3.Font.Face"), QStringLiteral("Arial"));
}

TEST_F(StartupTest, CodeTableFillsPopupAndSearchStoreWithBaseEditionRows)
{
    folder.writeSmallData();
    start();
    // The store is held through a pointer, which has to be set before it is dereferenced below.
    ASSERT_TRUE(w->ds_search);
    pf::DataStore& store = *w->ds_search;
    // With no rows the loop below would check nothing and the test would pass on an unloaded
    // table.
    ASSERT_GT(store.RowCount(), 0);
    long previousLength = 0;
    // Rows are numbered from 1 up to and including RowCount().
    for (long row = 1; row <= store.RowCount(); ++row) {
        // A missing flag becomes "?" and fails the comparison instead of slipping through.
        EXPECT_EQ(store.GetItemString(row, u"flag").value_or("?"), QStringLiteral("1"));
        const long length = store.GetItemString(row, u"enter3").value_or("").size();
        // Equal lengths may follow each other; only a code shorter than the one before it breaks
        // the order.
        EXPECT_GE(length, previousLength) << "sorted by code length";
        previousLength = length;
    }
    EXPECT_FALSE(w->dw_filter->isVisible());
    // The pop-up is filled while it is still hidden, with as many rows as the search store.
    EXPECT_EQ(w->dw_filter->RowCount(), store.RowCount());

    // 中 has a base row "ej" and an extended row "e": only the base row counts.
    const long row = store.Find("hz=" + pf::quoted(QStringLiteral("中")), 1, store.RowCount());
    // Find answers 0 when no row matches, so a real hit is above 0.
    ASSERT_GT(row, 0);
    // Had the extended row been kept, its one-letter code "e" would sort ahead of "ej" and Find
    // would reach it first.
    EXPECT_EQ(store.GetItemString(row, u"enter3").value_or(""), QStringLiteral("ej"));
    // A double quote in a practice text is compared as a character.
    EXPECT_EQ(store.Find("hz=" + pf::quoted(QStringLiteral("\"")), 1, store.RowCount()), 0);
}

TEST_F(StartupTest, ShortestCodeOfACharacterIsFoundFirst)
{
    folder.writeSmallData();
    // This replaces the small table before start() loads it. The longer code ccaa stands ahead of
    // cc on purpose: in file order Find would answer ccaa, so only sorting by length brings cc to
    // the front. The row for 乙 carries flag 2, which marks it as outside the base edition.
    folder.writeUtf8("searchf3.psr",
                     "tmp_py\thz\tflag\tenter3\tbz\thzfj\textra\n"
                     "lin2\t林\t1\tccaa\t\t木,木\tx\n"
                     "lin2\t林\t1\tcc\t\t木,木\tx\n"
                     "only\t乙\t2\tz\t\t乙\tx\n");
    start();
    pf::DataStore& store = *w->ds_search;
    const long row = store.Find("hz=" + pf::quoted(QStringLiteral("林")), 1, store.RowCount());
    ASSERT_GT(row, 0);
    EXPECT_EQ(store.GetItemString(row, u"enter3").value_or(""), QStringLiteral("cc"));
    // The only row for 乙 is an extended one, so after loading there is nothing left to find.
    EXPECT_EQ(store.Find("hz=" + pf::quoted(QStringLiteral("乙")), 1, store.RowCount()), 0);
}

TEST_F(StartupTest, MissingCodeTableLeavesBothViewsEmpty)
{
    folder.writeSmallData();
    folder.remove("searchf3.psr");
    start();
    ASSERT_NE(w, nullptr);
    // The store object exists even without its file; it just holds no rows.
    EXPECT_EQ(w->ds_search->RowCount(), 0);
    EXPECT_EQ(w->dw_filter->RowCount(), 0);
}

// The texts are UTF-8 literals, turned into QString in the test body.
struct ReplaceCase {
    const char* source;
    const char* old;
    const char* replacement;
    const char* expected;
};

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

// The search goes on behind the inserted text. In "aaa" with "a" replaced by "aa", each of the
// three source letters is replaced once, which gives six; searching the inserted letters again
// would never come to an end.
TEST_P(ReplaceTest, ReplacesLeftToRightWithoutSearchingInsertedText)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(w_zerak::gf_replace(QString::fromUtf8(c.source), QString::fromUtf8(c.old),
                                  QString::fromUtf8(c.replacement)),
              QString::fromUtf8(c.expected));
}

// The row with "ABC" and "b" pins that letter case counts. In the row "x\\ny" the searched text is
// two characters, a backslash and an n, and a real line break takes their place.
INSTANTIATE_TEST_SUITE_P(Table, ReplaceTest,
                         ::testing::Values(ReplaceCase{"a.txt.txt", ".txt", "", "a"},
                                           ReplaceCase{"aaa", "a", "aa", "aaaaaa"},
                                           ReplaceCase{"abab", "ab", "b", "bb"},
                                           ReplaceCase{"aaaa", "aa", "", ""},
                                           ReplaceCase{"x\\ny", "\\n", "\n", "x\ny"},
                                           ReplaceCase{"ABC", "b", "x", "ABC"},
                                           ReplaceCase{"林木林", "木", "", "林林"},
                                           ReplaceCase{"aabb", "ab", "", "ab"},
                                           ReplaceCase{"text", "zz", "y", "text"},
                                           ReplaceCase{"", "a", "b", ""}),
                         [](const ::testing::TestParamInfo<ReplaceCase>& info) {
                             const ReplaceCase& c = info.param;
                             // All three inputs go into the name, so rows that share one or two of
                             // them still get different names.
                             return "In_" + test_names::spelled(c.source) + "_Replace_" + test_names::spelled(c.old) +
                                    "_By_" + test_names::spelled(c.replacement);
                         });

// A null QString is told apart from an empty one here: isNull() is false for a text that is merely
// empty.
TEST(ReplaceNulls, NullArgumentsFollowTheRuntime)
{
    EXPECT_TRUE(w_zerak::gf_replace(QString(), "a", "b").isNull());
    // A null search text matches nothing, so the source comes back unchanged.
    EXPECT_EQ(w_zerak::gf_replace("abc", QString(), "b"), QStringLiteral("abc"));
    // A null replacement makes the whole result null, but only once a match is found: "b" occurs
    // in "abc", while "z" in the next check does not and leaves the text as it was.
    EXPECT_TRUE(w_zerak::gf_replace("abc", "b", QString()).isNull());
    EXPECT_EQ(w_zerak::gf_replace("abc", "z", QString()), QStringLiteral("abc"));
    EXPECT_EQ(w_zerak::gf_replace("abc", "", "x"), QStringLiteral("abc"));
}

}  // namespace
