// The practice window's commands: reset, pause and continue, look-up, key
// help and the web link, and what they do to the clock.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "tools/w_seek.h"

namespace {

class CommandsTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        folder.writeSmallData();
        start();
        ASSERT_NE(w, nullptr);
    }
    bool running() const { return w->timerRunning(); }
};

struct PauseCase {
    const char* name;
    const char* before;
    const char* after;
    const char* caption;
    bool timer;
};

class PauseTest : public CommandsTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, PauseButtonLooksOnlyAtRunning)
{
    const PauseCase& c = GetParam();
    w->text.ls_time = QString::fromLatin1(c.before);
    w->text.l_time = 7;
    w->cb_5_clicked();
    EXPECT_EQ(w->text.ls_time, QString::fromLatin1(c.after));
    EXPECT_EQ(w->cb_5->Text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(running(), c.timer);
    // Continuing keeps the seconds, except for a text not started yet.
    EXPECT_EQ(w->text.l_time, QLatin1String(c.before) == QLatin1String("0") ? 0 : 7);
    EXPECT_TRUE(w->dw_1->HasFocus());
}

INSTANTIATE_TEST_SUITE_P(Clock, PauseTest,
                         ::testing::Values(PauseCase{"RunningPauses", "1", "2", "继续", false},
                                           PauseCase{"PausedContinues", "2", "1", "暂停", true},
                                           PauseCase{"NotStartedStarts", "0", "1", "暂停", true},
                                           PauseCase{"NoStateStarts", "", "1", "暂停", true}),
                         test_names::ByName{});

TEST_F(CommandsTest, PauseBeforeTheFirstKeystrokeStartsTheNewTextFromZero)
{
    // Seconds of a practice left in the clock must not flow into the text
    // loaded after it.
    w->text.l_time = 95;
    w->text.ls_time = QStringLiteral("0");
    w->cb_5_clicked();
    ASSERT_TRUE(timer()->tick());
    EXPECT_EQ(w->text.l_time, 1);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:01"));
}

TEST_F(CommandsTest, ResetDuringStepPracticeReloadsTheStepAndStopsTheClock)
{
    const QString step = w->ddlb_1->Text();
    ASSERT_FALSE(step.isEmpty());
    w->text.ls_time = QStringLiteral("1");
    w->text.l_time = 40;
    w->Timer(1);
    w->cb_5->SetText(QStringLiteral("继续"));
    w->st_true->SetText(QStringLiteral("50.00%"));
    w->grid.ll_hznum = 3;

    w->cb_6_clicked();
    EXPECT_EQ(w->ddlb_1->Text(), step);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_EQ(w->text.l_time, 0);
    EXPECT_FALSE(running());
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->text.ll_pagenum, 1);
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("暂停"));
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w->st_speed->Text(), QStringLiteral("0字/分"));
    EXPECT_EQ(w->st_jd->Text(), QStringLiteral("0.00%"));
    EXPECT_EQ(w->st_true->Text(), QStringLiteral("50.00%")) << "the accuracy label keeps its text";
    EXPECT_EQ(w->dw_2->RowCount(), 0);
}

TEST_F(CommandsTest, ResetDuringArticlePracticeLoadsNothingAndLeavesTheClockStopped)
{
    const int article = w->ddlb_3->FindItem(QStringLiteral("施氏"), 0);
    ASSERT_GT(article, 0);
    w->ddlb_3->SelectItem(article);
    w->text.ddlb_3_selectionchanged(article);
    ASSERT_EQ(w->ddlb_1->Text(), QString());
    const QString practised = w->text.ls_string;
    w->grid.ll_hznum = 2;

    w->cb_6_clicked();
    EXPECT_EQ(w->text.ls_string, practised);
    EXPECT_EQ(w->grid.ll_hznum, 2);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_FALSE(running());
    EXPECT_EQ(w->ddlb_3->Text(), QString()) << "the article list shows its empty entry";
    EXPECT_EQ(w->st_py->Text(), QString());
    // The first click pauses, the second starts the timer from 0.
    w->cb_5_clicked();
    EXPECT_EQ(w->text.ls_time, QStringLiteral("2"));
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
    w->cb_5_clicked();
    EXPECT_TRUE(running());
    EXPECT_EQ(w->text.l_time, 0);
}

TEST_F(CommandsTest, LookUpPausesOnlyARunningClockThenOpensTheLookup)
{
    w->text.ls_time = QStringLiteral("1");
    w->Timer(1);
    w->cb_4_clicked();
    EXPECT_EQ(w->text.ls_time, QStringLiteral("2"));
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
    EXPECT_FALSE(running());
    ASSERT_NE(app->lookupWindow(), nullptr);

    // Open already: brought to the front, not opened twice.
    w_seek* first = app->lookupWindow();
    w->text.ls_time = QStringLiteral("0");
    w->cb_4_clicked();
    EXPECT_EQ(app->lookupWindow(), first);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));

    // Closing the practice window closes the lookup too.
    closeWindow();
    EXPECT_EQ(app->lookupWindow(), nullptr);
}

TEST_F(CommandsTest, KeyHelpShowsTheFunctionKeysAndLeavesTheClock)
{
    w->text.ls_time = QStringLiteral("1");
    w->Timer(1);
    w->cb_help_clicked();
    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("快捷键提示"));
    EXPECT_EQ(fake.messages->last().text,
              QStringLiteral("F1  拆解提示\nF6  CT设置\nF7  切换字体\nF8  减小字号\nF9  增大字号"));
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_TRUE(running());
    EXPECT_TRUE(w->dw_1->HasFocus());
}

TEST_F(CommandsTest, LogoOpensTheWebSiteInTheBrowser)
{
    w->text.ls_time = QStringLiteral("1");
    w->Timer(1);
    click(w->p_logo);
    EXPECT_EQ(fake.desktop->urls, QStringList{QStringLiteral("https://tarvik.example.org/")});
    // The clock is not touched.
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_TRUE(running());
}

}  // namespace
