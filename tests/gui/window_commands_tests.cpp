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
        fake.keyboard->forwardToReal = true;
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

// The clock brought into a state as the learner brings it there, with seven
// seconds on it wherever it has run: "" no text at all (no step table),
// "1" running since the first letter, "2" paused with the button, "0" a
// text chosen in the step list while the clock ran.
class PauseTest : public PracticeWindowTest, public ::testing::WithParamInterface<PauseCase> {
protected:
    void reach(const QString& state)
    {
        folder.writeSmallData();
        if (state.isEmpty())
            folder.remove("explain/explain.txt");
        start();
        ASSERT_NE(w, nullptr);
        if (state.isEmpty())
            return;
        startClock();
        runClock(7);
        if (state == QLatin1String("2"))
            click(w->cb_5);
        else if (state == QLatin1String("0"))
            loadStep(2);
    }
};

TEST_P(PauseTest, PauseButtonLooksOnlyAtRunning)
{
    const PauseCase& c = GetParam();
    reach(QString::fromLatin1(c.before));
    ASSERT_EQ(w->text.ls_time, QString::fromLatin1(c.before));
    const long seconds = w->text.l_time;

    click(w->cb_5);

    EXPECT_EQ(w->text.ls_time, QString::fromLatin1(c.after));
    EXPECT_EQ(w->cb_5->Text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(w->timerRunning(), c.timer);
    // Continuing keeps the seconds, except for a text not started yet.
    EXPECT_EQ(w->text.l_time, QLatin1String(c.before) == QLatin1String("0") ? 0 : seconds);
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
    startClock();
    runClock(95);
    loadStep(2);
    ASSERT_EQ(w->text.l_time, 95);
    ASSERT_EQ(w->text.ls_time, QStringLiteral("0"));
    click(w->cb_5);
    ASSERT_TRUE(timer()->tick());
    EXPECT_EQ(w->text.l_time, 1);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:01"));
}

TEST_F(CommandsTest, ResetDuringStepPracticeReloadsTheStepAndStopsTheClock)
{
    const QString step = w->ddlb_1->Text();
    ASSERT_FALSE(step.isEmpty());
    // Paused, the step chosen again (the caption stays 继续), then typed on:
    // 一 right by Space, cell 2 passed empty, forty seconds on the clock.
    click(w->cb_5);
    click(w->cb_5);
    loadStep(w->ddlb_1->SelectedIndex());
    typeKeys("a");
    pressKey(Qt::Key_Space);
    pressKey(Qt::Key_Return);
    runClock(40);
    ASSERT_EQ(w->text.ls_time, QStringLiteral("1"));
    ASSERT_EQ(w->text.l_time, 40);
    ASSERT_TRUE(running());
    ASSERT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
    ASSERT_EQ(w->st_true->Text(), QStringLiteral("50.00%"));
    ASSERT_EQ(w->grid.ll_hznum, 2);

    click(w->cb_6);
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
    loadArticle(QStringLiteral("施氏短文.txt"));
    ASSERT_EQ(w->ddlb_1->Text(), QString());
    const QString practised = w->text.ls_string;
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    ASSERT_EQ(w->grid.ll_hznum, 2);

    click(w->cb_6);
    EXPECT_EQ(w->text.ls_string, practised);
    EXPECT_EQ(w->grid.ll_hznum, 2);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_FALSE(running());
    EXPECT_EQ(w->ddlb_3->Text(), QString()) << "the article list shows its empty entry";
    EXPECT_EQ(w->st_py->Text(), QString());
    // The first click pauses, the second starts the timer from 0.
    click(w->cb_5);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("2"));
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
    click(w->cb_5);
    EXPECT_TRUE(running());
    EXPECT_EQ(w->text.l_time, 0);
}

TEST_F(CommandsTest, LookUpPausesOnlyARunningClockThenOpensTheLookup)
{
    startClock();
    click(w->cb_4);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("2"));
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
    EXPECT_FALSE(running());
    ASSERT_NE(app->lookupWindow(), nullptr);

    // Open already: brought to the front, not opened twice. A step chosen
    // meanwhile is loaded, not started: its clock is left alone.
    w_seek* first = app->lookupWindow();
    loadStep(2);
    ASSERT_EQ(w->text.ls_time, QStringLiteral("0"));
    click(w->cb_4);
    EXPECT_EQ(app->lookupWindow(), first);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));

    // Closing the practice window closes the lookup too.
    closeWindow();
    EXPECT_EQ(app->lookupWindow(), nullptr);
}

TEST_F(CommandsTest, KeyHelpShowsTheFunctionKeysAndLeavesTheClock)
{
    startClock();
    // The box stays open while a second passes: the clock goes on.
    QString timeWhileOpen;
    fake.messages->onShow = [&](const pf::MessageRequest&) {
        runClock(1);
        timeWhileOpen = w->st_time->Text();
    };
    click(w->cb_help);
    EXPECT_EQ(timeWhileOpen, QStringLiteral("00:00:01"));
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
    startClock();
    click(w->p_logo);
    EXPECT_EQ(fake.desktop->urls, QStringList{QStringLiteral("https://tarvik.example.org/")});
    // The clock is not touched.
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_TRUE(running());
}

}  // namespace
