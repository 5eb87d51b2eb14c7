// 重置 stops the clock before it reloads the step: a box that the reload
// raises may stay open for seconds, and no tick meanwhile writes into the
// labels the reset has cleared.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QTest>

namespace {

const QString kReminderTitle = QStringLiteral("Quilbo提醒");

class ResetClockTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        folder.writeSmallData();
        folder.writeGb("step/st1.txt", QStringLiteral("林木森"));  // 林 is a key character
        start();
        ASSERT_NE(w, nullptr);
        fake.keyboard->forwardToReal = true;
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_F(ResetClockTest, LabelsStayClearedWhileTheReloadsReminderIsOpen)
{
    // 林 typed in cell 1: the clock runs, cell 2 is current.
    typeKeys(QStringLiteral("cc"));
    pressKey(Qt::Key_Space);
    ASSERT_EQ(w->grid.ll_colname, 2);
    ASSERT_TRUE(timer()->isRunning());
    ASSERT_EQ(timer()->tick(5), 5);
    ASSERT_EQ(w->st_time->Text(), QStringLiteral("00:00:05"));

    // The reload comes back to cell 1 and reminds of 林; the learner reads
    // the box for three seconds.
    int ticksWhileOpen = 0;
    fake.messages->onShow = [&](const pf::MessageRequest& request) {
        if (request.title != kReminderTitle)
            return;
        for (int i = 0; i < 3; ++i) {
            fake.clock->advance(1);
            ticksWhileOpen += timer()->tick() ? 1 : 0;
        }
    };
    fake.messages->requests.clear();
    QTest::mouseClick(w->cb_6, Qt::LeftButton);
    processEvents();

    ASSERT_EQ(fake.messages->requests.size(), 1u);
    EXPECT_EQ(fake.messages->last().title, kReminderTitle);
    EXPECT_EQ(ticksWhileOpen, 0);
    EXPECT_EQ(w->st_time->Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w->st_speed->Text(), QStringLiteral("0字/分"));
    EXPECT_EQ(w->st_jd->Text(), QStringLiteral("0.00%"));
    EXPECT_EQ(w->text.l_time, 0);
    EXPECT_EQ(w->text.ls_time, QStringLiteral("0"));
    EXPECT_FALSE(timer()->isRunning());
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("暂停"));
    EXPECT_EQ(w->grid.ll_colname, 1);
}

}  // namespace
