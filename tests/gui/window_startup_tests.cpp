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

namespace {

class StartupTest : public PracticeWindowTest {};

TEST_F(StartupTest, OnlyTheExactSwitchOpensTheLookupAlone)
{
    folder.writeSmallData();
    start(QStringLiteral("-s"));
    ASSERT_NE(app->lookupWindow(), nullptr);
    EXPECT_EQ(app->practiceWindow(), nullptr);
    EXPECT_EQ(app->lookupWindow()->windowTitle(), QStringLiteral("编码查询"));
    EXPECT_EQ(app->gs_path, QDir::toNativeSeparators(folder.path()));
    // The lookup alone reads and writes no settings file.
    app->lookupWindow()->close();
    processEvents();
    EXPECT_FALSE(folder.exists("config.ini"));
}

class CommandLineTest : public PracticeWindowTest, public ::testing::WithParamInterface<const char*> {};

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
                             return test_names::spelled(std::string("\"") + info.param + "\"");
                         });

TEST_F(StartupTest, PracticeWindowHasEveryDesignedControl)
{
    folder.writeSmallData();
    start();
    ASSERT_NE(w, nullptr);
    const auto& design = w_zerakDesign();
    EXPECT_EQ(design.size(), 65u);
    for (const pf::ControlSpec& spec : design) {
        QWidget* control = w->findChild<QWidget*>(spec.name);
        ASSERT_NE(control, nullptr) << qPrintable(spec.name);
    }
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
    EXPECT_EQ(columns[20], QStringLiteral("as_hz1"));
    EXPECT_EQ(columns[40], QStringLiteral("as_chinese1"));
    EXPECT_EQ(columns.last(), QStringLiteral("as_code21"));
    EXPECT_EQ(w->dw_1->Describe("as_chinese4.Font.Face"), QStringLiteral("宋体"));
    EXPECT_EQ(w->dw_1->Describe("as_chinese4.Font.Height"), QStringLiteral("-20"));
    EXPECT_EQ(w->dw_1->Describe("as_code7.Font.Height"), QStringLiteral("-18"));
    EXPECT_EQ(w->dw_1->Describe("as_hz3.Font.Face"), QStringLiteral("Arial"));
}

TEST_F(StartupTest, CodeTableFillsPopupAndSearchStoreWithBaseEditionRows)
{
    folder.writeSmallData();
    start();
    ASSERT_TRUE(w->ds_search);
    pf::DataStore& store = *w->ds_search;
    ASSERT_GT(store.RowCount(), 0);
    long previousLength = 0;
    for (long row = 1; row <= store.RowCount(); ++row) {
        EXPECT_EQ(store.GetItemString(row, u"flag").value_or("?"), QStringLiteral("1"));
        const long length = store.GetItemString(row, u"enter3").value_or("").size();
        EXPECT_GE(length, previousLength) << "sorted by code length";
        previousLength = length;
    }
    EXPECT_FALSE(w->dw_filter->isVisible());
    EXPECT_EQ(w->dw_filter->RowCount(), store.RowCount());

    // 中 has a base row "ej" and an extended row "e": only the base row counts.
    const long row = store.Find("hz=" + pf::quoted(QStringLiteral("中")), 1, store.RowCount());
    ASSERT_GT(row, 0);
    EXPECT_EQ(store.GetItemString(row, u"enter3").value_or(""), QStringLiteral("ej"));
    // A double quote in a practice text is compared as a character.
    EXPECT_EQ(store.Find("hz=" + pf::quoted(QStringLiteral("\"")), 1, store.RowCount()), 0);
}

TEST_F(StartupTest, ShortestCodeOfACharacterIsFoundFirst)
{
    folder.writeSmallData();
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
    EXPECT_EQ(store.Find("hz=" + pf::quoted(QStringLiteral("乙")), 1, store.RowCount()), 0);
}

TEST_F(StartupTest, MissingCodeTableLeavesBothViewsEmpty)
{
    folder.writeSmallData();
    folder.remove("searchf3.psr");
    start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ds_search->RowCount(), 0);
    EXPECT_EQ(w->dw_filter->RowCount(), 0);
}

struct ReplaceCase {
    const char* source;
    const char* old;
    const char* replacement;
    const char* expected;
};

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, ReplacesLeftToRightWithoutSearchingInsertedText)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(w_zerak::gf_replace(QString::fromUtf8(c.source), QString::fromUtf8(c.old),
                                  QString::fromUtf8(c.replacement)),
              QString::fromUtf8(c.expected));
}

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
                             return "In_" + test_names::spelled(c.source) + "_Replace_" + test_names::spelled(c.old) +
                                    "_By_" + test_names::spelled(c.replacement);
                         });

TEST(ReplaceNulls, NullArgumentsFollowTheRuntime)
{
    EXPECT_TRUE(w_zerak::gf_replace(QString(), "a", "b").isNull());
    EXPECT_EQ(w_zerak::gf_replace("abc", QString(), "b"), QStringLiteral("abc"));
    EXPECT_TRUE(w_zerak::gf_replace("abc", "b", QString()).isNull());
    EXPECT_EQ(w_zerak::gf_replace("abc", "z", QString()), QStringLiteral("abc"));
    EXPECT_EQ(w_zerak::gf_replace("abc", "", "x"), QStringLiteral("abc"));
}

}  // namespace
