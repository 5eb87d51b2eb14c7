// The explanation panel and what the text loads do to the clock.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QApplication>
#include <QTest>

namespace {

class PracticeExplanationTest : public PracticeWindowTest {
protected:
    void clickTopic(long row)
    {
        const QPoint at = w->dw_sm->cellRect(row, QStringLiteral("as_name")).center();
        QTest::mouseClick(w->dw_sm, Qt::LeftButton, Qt::NoModifier, at);
        processEvents();
    }
    // A click into the list below its last title, where no title is.
    void clickBelowTheTitles()
    {
        const QRect lastTitle = w->dw_sm->cellRect(w->dw_sm->RowCount(), QStringLiteral("as_name"));
        const QPoint below(lastTitle.center().x(), lastTitle.bottom() + lastTitle.height() / 2);
        ASSERT_TRUE(w->dw_sm->rect().contains(below)) << "no room below the titles";
        ASSERT_EQ(w->dw_sm->rowAt(below), 0);
        QTest::mouseClick(w->dw_sm, Qt::LeftButton, Qt::NoModifier, below);
        processEvents();
    }
    void expectHeights(bool picture, int window, int list, int frame)
    {
        EXPECT_EQ(w->p_jwb->Visible(), picture);
        EXPECT_EQ(w->WindowHeight(), window);
        EXPECT_EQ(w->dw_sm->Height(), list);
        EXPECT_EQ(w->gb_3->Height(), frame);
    }
};

TEST_F(PracticeExplanationTest, TopicSixShowsThePictureInTheTallerPanelOthersHideIt)
{
    folder.writeSmallData();
    start();
    clickTopic(6);
    expectHeights(true, 2700, 692, 760);
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("看图"));
    EXPECT_TRUE(w->dw_sm->IsSelected(6));
    clickTopic(2);
    expectHeights(false, 2550, 540, 608);
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("两个木\n是林"));
    EXPECT_TRUE(w->dw_sm->IsSelected(2));
    EXPECT_FALSE(w->dw_sm->IsSelected(6));
}

TEST_F(PracticeExplanationTest, AMouseClickOnATitleShowsItAndGivesTheGridTheFocus)
{
    folder.writeSmallData();
    start();
    w->activateWindow();
    clickTopic(3);
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("人字"));
    EXPECT_TRUE(w->dw_sm->IsSelected(3));
    EXPECT_TRUE(w->dw_1->HasFocus());
}

TEST_F(PracticeExplanationTest, AClickBesideTheRowsChangesNothing)
{
    folder.writeSmallData();
    start();
    w->activateWindow();
    clickTopic(6);
    clickBelowTheTitles();
    // No click gives a row beyond the list; the handler refuses it all the same.
    w->text.dw_sm_clicked(99);
    expectHeights(true, 2700, 692, 760);
    EXPECT_TRUE(w->dw_sm->IsSelected(6));
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("看图"));
}

TEST_F(PracticeExplanationTest, LineBreakMarksBecomeLineFeedsOnlyAsAPair)
{
    folder.writeSmallData();
    folder.writeUtf8("explain/sm.txt",
                     "序号\t标题\t说明\r\n"
                     "1\t一\ta\\nb\r\n"
                     "2\t二\ta\\b n\r\n"
                     "3\t三\t\r\n");
    start();
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("a\nb"));
    clickTopic(2);
    EXPECT_EQ(w->st_sm->Text(), QStringLiteral("a\\b n"));
    clickTopic(3);
    EXPECT_EQ(w->st_sm->Text(), QString());
}

// ---- the clock: what loads do ---------------------------------------------

class PracticeClockTest : public PracticeWindowTest {};

TEST_F(PracticeClockTest, StartEndsInStateZeroWithTheTimerStopped)
{
    folder.writeSmallData();
    start();
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_FALSE(w->timerRunning());
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("暂停"));
}

TEST_F(PracticeClockTest, LoadsSetStateZeroAndLeaveTimerSecondsAndCaption)
{
    folder.writeSmallData();
    start();
    // Every clock state with the timer running, also those that no learner
    // brings about together (paused, or no text yet, while the timer runs):
    // what the load does must not depend on them. The load is chosen in
    // the list as the learner chooses it.
    for (const char* state : {"1", "2", ""}) {
        for (bool article : {false, true}) {
            w->text.ls_time = QString::fromUtf8(state);
            w->text.l_time = 42;
            w->Timer(1);
            w->cb_5->SetText(QStringLiteral("继续"));
            w->st_time->SetText(QStringLiteral("00:00:42"));
            if (article)
                choose(w->ddlb_3, 2);
            else
                loadStep(2);
            EXPECT_EQ(w->text.ls_time, QStringLiteral("0")) << state << article;
            EXPECT_EQ(w->text.l_time, 42);
            EXPECT_TRUE(w->timerRunning());
            EXPECT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
            EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
        }
    }
}

TEST_F(PracticeClockTest, ALoadThatFindsNoStepLeavesTheClock)
{
    folder.writeSmallData();
    start();
    startClock();
    loadStep(w->ddlb_1->TotalItems());
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
}

TEST_F(PracticeClockTest, BeforeAnyTextTheClockStateIsEmpty)
{
    folder.writeSmallData();
    folder.remove("explain/explain.txt");
    start();
    EXPECT_EQ(w->text.ls_time, QString());
    EXPECT_EQ(w->text.ls_string, QString());
}

}  // namespace
