// The step sequence at the end of a text, the history rows of a page, and
// a few edges of the clock, the ticker, the explanation rows and articles.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

namespace {

// ---- the end of a text and the step sequence ------------------------------

struct SequenceCase {
    const char* label;
    const char* table;     // rows after the heading: number, name, description
    const char* finished;  // the step list's text when the text ends
    const char* message;
    const char* loaded;    // the step list's text afterwards
    const char* text;      // the practice text afterwards
};

class PracticeSequenceTest : public PracticeWindowTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(PracticeSequenceTest, TheNextStepGoesByItsNumberAsText)
{
    const SequenceCase& c = GetParam();
    folder.writeSmallData();
    folder.writeUtf8("explain/explain.txt",
                     QStringLiteral("序号\t步骤\t步骤说明\t拆字说明\r\n") + QString::fromUtf8(c.table));
    start();
    // The learner chose the step (or an article) and typed on: the clock
    // runs. The end of the text is the state right after cell 20 was filled.
    showInStepList(QString::fromUtf8(c.finished));
    startClock();
    w->grid.ll_colname = 21;
    w->text.wf_next();

    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("提示"));
    EXPECT_EQ(fake.messages->last().text, QString::fromUtf8(c.message));
    EXPECT_EQ(w->ddlb_1->Text(), QString::fromUtf8(c.loaded));
    EXPECT_EQ(w->text.ls_string, QString::fromUtf8(c.text));
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_FALSE(w->timerRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PracticeSequenceTest,
    ::testing::Values(
        SequenceCase{"Next", "1\t甲\t一\t1\r\n2\t乙\t二\t2\r\n3\t丙\t三\t3\r\n", "乙", "乙练习结束!\n\n下一步三", "丙",
                     "人从众"},
        // Numbers skip 3: the sequence ends after step 2 and starts again.
        SequenceCase{"Gap", "1\t甲\t一\t1\r\n2\t乙\t二\t2\r\n4\t丁\t四\t4\r\n", "乙", "恭喜你已经完成所有步骤!", "甲",
                     "一二三十"},
        // "03" is not the text of 3.
        SequenceCase{"LeadingZero", "1\t甲\t一\t1\r\n2\t乙\t二\t2\r\n03\t丙\t三\t3\r\n", "乙",
                     "恭喜你已经完成所有步骤!", "甲", "一二三十"},
        // A number with a fraction is read as the step loader reads it.
        SequenceCase{"Fraction", "1\t甲\t一\t1\r\n2.5\t乙\t二\t2\r\n3\t丙\t三\t3\r\n", "乙",
                     "乙练习结束!\n\n下一步三", "丙", "人从众"},
        // After an article the step list names no step: step 1 follows.
        SequenceCase{"AfterArticle", "1\t甲\t一\t1\r\n2\t乙\t二\t2\r\n", "", "练习结束!\n\n下一步一", "甲",
                     "一二三十"}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.label); });

using PracticeSequenceEndTest = PracticeWindowTest;

TEST_F(PracticeSequenceEndTest, WithoutAStepTableTheClockStaysStoppedInStateOne)
{
    folder.writeSmallData();
    folder.remove("explain/explain.txt");
    start();
    w->grid.ll_colname = 21;
    w->text.l_time = 30;
    w->Timer(1);
    w->text.wf_next();
    EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("恭喜你已经完成所有步骤!")});
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_EQ(w->text.l_time, 0);
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_FALSE(w->timerRunning());
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w->st_speed->Text(), QStringLiteral("0字/分"));
    EXPECT_EQ(w->st_jd->Text(), QStringLiteral("0.00%"));
}

// ---- the history rows of a page -------------------------------------------

class PracticeHistoryRowsTest : public PracticeWindowTest {};

TEST_F(PracticeHistoryRowsTest, NullStaysNullEmptyTextGivesBlanksAndCodesArePaddedToFour)
{
    folder.writeSmallData();
    start();
    pf::DataWindow& grid = *w->dw_1;
    // Cells 1 to 5: finished cells with codes of 1 to 5 letters.
    const QStringList codes = {"a", "ab", "abc", "abcd", "abcde"};
    for (int i = 1; i <= 5; ++i) {
        grid.SetItem(1, QStringLiteral("as_code%1").arg(i), QStringLiteral("字"));
        grid.SetItem(1, QStringLiteral("as_hz%1").arg(i), codes[i - 1]);
    }
    // Cell 6: empty texts; cell 7 onwards: nothing put in (null).
    grid.SetItem(1, QStringLiteral("as_code6"), QString(""));
    grid.SetItem(1, QStringLiteral("as_hz6"), QString(""));
    w->text.wf_send();

    pf::DataWindow& history = *w->dw_2;
    ASSERT_EQ(history.RowCount(), 6);
    auto at = [&](long row, int k) { return history.GetItemString(row, QStringLiteral("as_history%1").arg(k)); };
    EXPECT_EQ(at(1, 1).value_or("?"), QStringLiteral(" 一 "));
    EXPECT_EQ(at(1, 5).value_or("?"), QStringLiteral("  "));  // past the text's end: two blanks
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(at(2, k).value_or("?"), QStringLiteral(" 字 ")) << k;
        EXPECT_EQ(at(3, k).value_or("?"), codes[k - 1].leftJustified(4, QLatin1Char(' '))) << k;
    }
    EXPECT_EQ(at(2, 6).value_or("?"), QStringLiteral("  "));
    EXPECT_EQ(at(3, 6).value_or("?"), QStringLiteral("    "));
    EXPECT_FALSE(at(2, 7).has_value());
    EXPECT_FALSE(at(3, 7).has_value());
    // The second line of the page: cells 11 to 20.
    EXPECT_EQ(at(4, 1).value_or("?"), QStringLiteral("  "));
    EXPECT_FALSE(at(5, 1).has_value());
    EXPECT_FALSE(at(6, 10).has_value());
    EXPECT_EQ(w->text.ll_history, 1);
}

// ---- the clock, the ticker, the explanation rows ---------------------------

class PracticeClockEdgeTest : public PracticeWindowTest {};

TEST_F(PracticeClockEdgeTest, ATextLoadedWhileTheTimerRunsIsTimedOnFromTheOldSeconds)
{
    folder.writeSmallData();
    start();
    startClock();
    runClock(42);
    loadStep(2);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
    ASSERT_TRUE(timer()->tick());
    EXPECT_EQ(w->text.l_time, 43);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:43"));
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
}

TEST_F(PracticeClockEdgeTest, AnAccuracyThatRoundsToZeroHasNoMinusSign)
{
    folder.writeSmallData();
    start();
    w->grid.ll_hznum = 100000;
    w->grid.ll_truenum = -1;
    w->Timer(1);
    ASSERT_TRUE(timer()->tick());
    EXPECT_EQ(w->st_true->Text(), QStringLiteral("0.00%"));
    w->grid.ll_truenum = -5;
    ASSERT_TRUE(timer()->tick());
    EXPECT_EQ(w->st_true->Text(), QStringLiteral("-0.01%"));
}

TEST_F(PracticeClockEdgeTest, AStepShowsTheExplanationRowByPositionNotByItsNumber)
{
    folder.writeSmallData();
    folder.writeUtf8("explain/sm.txt",
                     "序号\t标题\t说明\r\n"
                     "9\t九\t第一行\r\n"
                     "3\t三\t第二行\r\n"
                     "1\t一\t第三行\r\n");
    start();
    loadStep(3);  // 第三步, topic 3
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("第三行"));
    EXPECT_TRUE(w->dw_sm->IsSelected(3));
    EXPECT_FALSE(w->dw_sm->IsSelected(1));
}

TEST_F(PracticeClockEdgeTest, AStepTableOfSixRowsGivesSevenEntriesTheLastEmpty)
{
    folder.writeSmallData();
    start();
    ASSERT_EQ(w->dw_bz->RowCount(), 6);
    EXPECT_EQ(w->ddlb_1->TotalItems(), 7);
    EXPECT_EQ(w->ddlb_1->Text(7), QString());
}

// ---- article names ----------------------------------------------------------

TEST_F(PracticeClockEdgeTest, AnArticleWhoseNameHoldsAColonLoads)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows file names cannot hold a colon";
#else
    folder.writeSmallData();
    folder.writeGb("part/时间:表.txt", "人从众");
    start();
    loadArticle(QStringLiteral("时间:表.txt"));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从众"));
#endif
}

}  // namespace
