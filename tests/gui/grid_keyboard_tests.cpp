// The keyboard in a grid that only shows rows, the explanation list and the
// lookup's list, in their real windows: Tab and Shift+Tab move the focus on
// through the window's tab order, Enter stays in the grid, and the arrow,
// page and Home/End keys scroll the rows without moving the current or the
// highlighted row and without raising an event. The typing grid keeps its
// own Tab keys, and a grid the learner types in does not scroll by them.

#include "gui/grid_support.h"

#include "platform/services/fake_runtime.h"
#include "platform/widgets/datawindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace grid_support;

// ---- Tab and Enter ----------------------------------------------------------------

using GridTabs = GridWindowsTest;

TEST_F(GridTabs, TabAndShiftTabLeaveTheExplanationListByTheTabOrder)
{
    ASSERT_NO_FATAL_FAILURE(startPractice());
    const QString shown = w->st_sm->Text();
    // ddlb_3 30, dw_sm 40, cb_4 50.
    w->ddlb_3->setFocus();
    settle();
    key(Qt::Key_Tab);
    ASSERT_TRUE(w->dw_sm->hasFocus());
    key(Qt::Key_Tab);
    EXPECT_TRUE(w->cb_4->hasFocus());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(w->dw_sm->hasFocus());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(w->ddlb_3->hasFocus());
    EXPECT_EQ(w->st_sm->Text(), shown);
}

TEST_F(GridTabs, TabAndShiftTabLeaveTheLookupList)
{
    ASSERT_NO_FATAL_FAILURE(startLookup());
    pf::DataWindow* grid = seek->dw_1;
    // The list has no number in the tab order; it lies after the last
    // control of it: Tab goes on to the first (the input, 10), Shift+Tab
    // back to the last (the edition button, 40 as the hidden 关闭, made
    // after it).
    const QStringList listed = lookupRows();
    window_mouse::click(grid, grid->cellRect(1, QStringLiteral("hz")).center());
    settle();
    ASSERT_TRUE(grid->hasFocus());
    key(Qt::Key_Tab);
    EXPECT_TRUE(seek->sle_hz->hasFocus()) << qPrintable(QApplication::focusWidget()->objectName());
    window_mouse::click(grid, grid->cellRect(1, QStringLiteral("hz")).center());
    settle();
    ASSERT_TRUE(grid->hasFocus());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(seek->cb_ff->hasFocus()) << qPrintable(QApplication::focusWidget()->objectName());
    EXPECT_EQ(lookupRows(), listed);
}

TEST_F(GridTabs, EnterStaysInTheListsAndClicksNothing)
{
    ASSERT_NO_FATAL_FAILURE(startPractice());
    const QString shown = w->st_sm->Text();
    w->ddlb_3->setFocus();
    settle();
    key(Qt::Key_Tab);
    ASSERT_TRUE(w->dw_sm->hasFocus());
    key(Qt::Key_Return);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(w->dw_sm->hasFocus());
    EXPECT_EQ(w->st_sm->Text(), shown);
    closeWindow();
    app.reset();

    // In the lookup, Enter that left the list would press 查询, which
    // takes the focus back to the input.
    ASSERT_NO_FATAL_FAILURE(startLookup());
    window_mouse::click(seek->dw_1, seek->dw_1->cellRect(1, QStringLiteral("hz")).center());
    settle();
    ASSERT_TRUE(seek->dw_1->hasFocus());
    key(Qt::Key_Return);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(seek->dw_1->hasFocus());
}

TEST_F(GridTabs, TheTypingGridKeepsTabShiftTabAndCtrlTab)
{
    ASSERT_NO_FATAL_FAILURE(startPractice());
    QLineEdit* editor = w->dw_1->editor();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    const QString column = w->dw_1->GetColumnName();
    key(Qt::Key_Tab);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(w->dw_1->GetColumnName(), column);
}

// ---- scrolling by the keys --------------------------------------------------------

struct ScrollStep {
    int key;
    Qt::KeyboardModifiers modifiers;
    // The first row on the page afterwards, from the rows a page holds and
    // the first row on the last page.
    std::function<long(long page, long last)> top;
};

enum class ListGrid { Explanation, Lookup };

struct ListCase {
    const char* name;
    ListGrid grid;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class GridScrollKeys : public GridWindowsTest, public ::testing::WithParamInterface<ListCase> {
protected:
    // The grid under test, given the focus as the learner gives it: by Tab
    // from the article list, or by a click on the lookup's first row.
    pf::DataWindow* focusGrid()
    {
        if (GetParam().grid == ListGrid::Explanation) {
            startPractice();
            w->ddlb_3->setFocus();
            settle();
            key(Qt::Key_Tab);
            return w->dw_sm;
        }
        startLookup();
        window_mouse::click(seek->dw_1, seek->dw_1->cellRect(1, QStringLiteral("hz")).center());
        settle();
        return seek->dw_1;
    }

    // What the window shows besides the grid's scrolling.
    QString shown() const
    {
        return GetParam().grid == ListGrid::Explanation ? w->st_sm->Text() + QString::number(w->height())
                                                        : lookupRows().join(QLatin1Char(' '));
    }
};

TEST_P(GridScrollKeys, ScrollTheRowsAndNothingElse)
{
    pf::DataWindow* grid = focusGrid();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(grid->hasFocus());
    ASSERT_EQ(grid->FirstRowOnPage(), 1);
    const long current = grid->GetRow();
    const std::set<long> highlighted = selectedRows(grid);
    const QString before = shown();
    int events = 0;
    auto focusChanged = grid->itemfocuschanged;
    grid->itemfocuschanged = [&events, focusChanged](long row, const QString& column) {
        ++events;
        return focusChanged ? focusChanged(row, column) : 0L;
    };
    auto clicked = grid->clicked;
    grid->clicked = [&events, clicked](long row, const QString& column) {
        ++events;
        if (clicked)
            clicked(row, column);
    };

    // The last page first: it tells how many rows a page holds.
    key(Qt::Key_End);
    const long last = grid->FirstRowOnPage();
    ASSERT_GT(last, 1) << "End did not scroll";
    const long page = grid->RowCount() - last + 1;
    ASSERT_GT(last, page) << "fewer than two pages";

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const std::vector<ScrollStep> steps = {
        {Qt::Key_Home, none, [](long, long) { return 1L; }},
        {Qt::Key_Down, none, [](long, long) { return 2L; }},
        {Qt::Key_Down, none, [](long, long) { return 3L; }},
        {Qt::Key_Up, none, [](long, long) { return 2L; }},
        {Qt::Key_PageDown, none, [](long page, long) { return 2 + page; }},
        {Qt::Key_PageUp, none, [](long, long) { return 2L; }},
        {Qt::Key_PageUp, none, [](long, long) { return 1L; }},  // not above the first row
        {Qt::Key_Up, none, [](long, long) { return 1L; }},
        {Qt::Key_End, Qt::ControlModifier, [](long, long last) { return last; }},
        {Qt::Key_PageDown, none, [](long, long last) { return last; }},  // the last row stays at the bottom
        {Qt::Key_Down, none, [](long, long last) { return last; }},
        {Qt::Key_Up, none, [](long, long last) { return last - 1; }},
        {Qt::Key_Home, Qt::ControlModifier, [](long, long) { return 1L; }},
        {Qt::Key_End, none, [](long, long last) { return last; }},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        key(steps[i].key, steps[i].modifiers);
        EXPECT_EQ(grid->FirstRowOnPage(), steps[i].top(page, last)) << "step " << i;
        EXPECT_TRUE(grid->hasFocus()) << "step " << i;
    }
    EXPECT_EQ(grid->GetRow(), current);
    EXPECT_EQ(selectedRows(grid), highlighted);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(shown(), before);
}

INSTANTIATE_TEST_SUITE_P(Lists, GridScrollKeys,
                         ::testing::Values(ListCase{"ExplanationList", ListGrid::Explanation},
                                           ListCase{"LookupList", ListGrid::Lookup}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// A grid the learner types in leaves these keys to its key handler and its
// editor: they do not scroll it.
TEST(TypingGridKeys, DoNotScrollTheRows)
{
    pf::ScopedFakeRuntime fake;
    QWidget window;
    window.resize(500, 400);
    pf::DataWindow* grid = entryGrid(&window, 30);
    ASSERT_NO_FATAL_FAILURE(activate(&window));
    grid->SetFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), grid->editor());
    for (int k : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End})
        key(k);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->FirstRowOnPage(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid->editor());
}

}  // namespace
