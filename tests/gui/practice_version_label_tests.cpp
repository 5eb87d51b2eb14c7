// The version label: assistive technology reads it as an available label,
// it is drawn as it always was, and it never takes a click meant for the
// step list, whose closed box ends at the label's top edge.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

class VersionLabelTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        folder.copyBundledData();
        start();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QImage drawnWindow() const { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(VersionLabelTest, IsAnAvailableLabelDrawnAsBefore)
{
    QAccessibleInterface* version = QAccessible::queryAccessibleInterface(w->st_version);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->role(), QAccessible::StaticText);
    EXPECT_EQ(version->text(QAccessible::Name), QStringLiteral("Version 2.4.8.1"));
    EXPECT_TRUE(w->st_version->Enabled());
    EXPECT_FALSE(version->state().disabled) << "told as unavailable";

    // The window and the label look the same as with the label disabled.
    const QImage label = w->st_version->grab().toImage();
    const QImage window = drawnWindow();
    w->st_version->SetEnabled(false);
    EXPECT_TRUE(w->st_version->grab().toImage() == label);
    EXPECT_TRUE(drawnWindow() == window);
}

// The window system's click on any row of the closed step list, also the
// rows nearest the label and at the label's left and right ends, opens the
// list.
TEST_F(VersionLabelTest, TheStepListAboveItOpensFromEveryRowOfItsClosedBox)
{
    const QRect box = w->ddlb_1->geometry();
    const QRect label = w->st_version->geometry();
    ASSERT_LE(box.bottom(), label.top()) << "the closed list reaches into the label";
    ASSERT_GE(box.bottom(), label.top() - 3) << "the closed list no longer ends at the label";
    const int left = std::max(box.left(), label.left());
    const std::vector<int> columns = {left, (left + box.right()) / 2, std::min(box.right(), label.right()) - 1};
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x : columns) {
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, QPoint(x, y));
            processEvents();
            QAbstractItemView* list = w->ddlb_1->view();
            EXPECT_TRUE(list->isVisible()) << "a click at " << x << "," << y << " opened nothing";
            if (list->isVisible()) {
                QTest::keyClick(list, Qt::Key_Escape);
                processEvents();
            }
        }
    }
}

}  // namespace
