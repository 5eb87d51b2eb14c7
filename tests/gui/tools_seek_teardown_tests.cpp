// The code lookup taken down while the learner is in the middle of a search:
// the program ends (the application object goes) with a changed input that
// still has the focus. Destroying the window runs none of its handlers; the
// focus Qt takes from the input on the way is no "modified" of it.

#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "tools/w_seek.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace {

const char* const Table =
    "hz\tenter3\tflag\tbz\thzfj\ttmp_py\n"
    "一\ta\t1\t\t一\tyi1\n"
    "二\tab\t1\t\t二\ter4\n"
    "中\tej\t1\t\t中\tzhong1\n"
    "中\te\t2\t\t中\tzhong1\n";

class LookupTeardownTest : public PracticeWindowTest {
protected:
    // The lookup alone, active, with `typed` in its input (a changed text
    // whose modified event is still due).
    void openAndType(const QString& typed)
    {
        folder.writeUtf8("searchf3.psr", QString::fromUtf8(Table));
        start(QStringLiteral("-s"));
        seek = app->lookupWindow();
        ASSERT_NE(seek, nullptr);
        seek->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(seek));
        seek->sle_hz->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QCoreApplication::sendEvent(seek->sle_hz, &commit);
        processEvents();
        ASSERT_TRUE(seek->sle_hz->hasFocus());
    }

    w_seek* seek = nullptr;
};

TEST_F(LookupTeardownTest, EndingTheProgramWithAChangedInputFiltersNothing)
{
    openAndType(QStringLiteral("中"));
    pf::DataWindow* grid = seek->dw_1;
    ASSERT_EQ(grid->RowCount(), 3);  // the base view: 一 二 中ej

    // The window's own part is gone when it announces its destruction; its
    // controls are still whole then, so the grid shows what the window's
    // handlers last did to it.
    long rowsAtTheEnd = -1;
    QObject::connect(seek, &QObject::destroyed, [&] { rowsAtTheEnd = grid->RowCount(); });
    app.reset();

    // A modified event run on the way down would have filtered the grid to
    // the character (中e and 中ej) on a window that no longer exists.
    EXPECT_EQ(rowsAtTheEnd, 3);
}

}  // namespace
