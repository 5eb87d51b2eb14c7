// A grid's scroll bar scrolls and does nothing else: clicks on its arrows and
// trough and a drag of its thumb, made in the real window, move no focus and
// raise no clicked. In the lookup a changed input keeps its list until the
// focus really moves on (its modified event then runs once); the explanation
// list leaves the typing grid its focus and the topic as it is; the disabled
// candidate pop-up takes no click at all; a grid the learner types in keeps
// its focus and open cell as they were.

#include "gui/grid_support.h"
#include "gui/typing_support.h"
#include "support/window_mouse.h"

#include "platform/widgets/datawindow.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace grid_support;
using window_mouse::partOf;

// How the learner uses a scroll bar.
enum class BarUse { DownArrow, Trough, Thumb };

void use(QScrollBar* bar, BarUse how)
{
    switch (how) {
    case BarUse::DownArrow: window_mouse::click(bar, partOf(bar, QStyle::SC_ScrollBarAddLine).center()); break;
    case BarUse::Trough: window_mouse::click(bar, partOf(bar, QStyle::SC_ScrollBarAddPage).center()); break;
    case BarUse::Thumb: window_mouse::dragThumb(bar, partOf(bar, QStyle::SC_ScrollBarAddPage).height() / 2); break;
    }
    settle();
}

// ---- the lookup: the list stays until the focus moves on ---------------------------------

// How the focus then leaves the changed input.
enum class FocusMove { ClickOnARow, ClickBesideTheRows, Tab, ClickOnAButton };

struct LookupCase {
    const char* name;
    BarUse use;
    FocusMove then;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class LookupScrollBar : public GridWindowsTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupScrollBar, KeepsEveryRowUntilTheFocusMovesOn)
{
    ASSERT_NO_FATAL_FAILURE(startLookup());
    setChecked(seek->cbx_op, true);
    ASSERT_TRUE(seek->sle_hz->hasFocus());
    typeText(seek->sle_hz, QStringLiteral("a"));
    const QStringList listed = lookupRows();
    ASSERT_EQ(listed.size(), CodesOfA);
    ASSERT_EQ(seek->dw_1->FirstRowOnPage(), 1);

    int modifiedRuns = 0;
    auto modified = seek->sle_hz->modified;
    seek->sle_hz->modified = [&modifiedRuns, modified] {
        ++modifiedRuns;
        modified();
    };

    use(scrollBarOf(seek->dw_1), GetParam().use);
    EXPECT_GT(seek->dw_1->FirstRowOnPage(), 1) << "the list did not scroll";
    EXPECT_EQ(lookupRows(), listed);
    EXPECT_EQ(modifiedRuns, 0);
    EXPECT_TRUE(seek->sle_hz->hasFocus());
    EXPECT_EQ(seek->sle_hz->Text(), QStringLiteral("a"));

    // The next real move of the focus runs the input's modified event, once:
    // the list then holds the rows of the character "a" (none).
    pf::DataWindow* grid = seek->dw_1;
    const long top = grid->FirstRowOnPage();
    switch (GetParam().then) {
    case FocusMove::ClickOnARow:
        window_mouse::click(grid, grid->cellRect(top, QStringLiteral("hz")).center());
        break;
    case FocusMove::ClickBesideTheRows: {
        // On the column titles above them.
        const QRect character = grid->cellRect(top, QStringLiteral("hz"));
        ASSERT_GT(character.top(), 4) << "no titles";
        window_mouse::click(grid, QPoint(character.center().x(), character.top() / 2));
        break;
    }
    case FocusMove::Tab: key(Qt::Key_Tab); break;
    case FocusMove::ClickOnAButton:
        fake.messages->answers.push_back(2);  // not into the extended edition
        clickOn(seek->cb_ff);
        break;
    }
    processEvents();
    EXPECT_EQ(modifiedRuns, 1);
    EXPECT_FALSE(seek->sle_hz->hasFocus());
    EXPECT_EQ(lookupRows(), QStringList());
    key(Qt::Key_Tab);
    EXPECT_EQ(modifiedRuns, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, LookupScrollBar,
    ::testing::Values(LookupCase{"DownArrowThenAClickOnARow", BarUse::DownArrow, FocusMove::ClickOnARow},
                      LookupCase{"TroughThenAClickOnTheTitles", BarUse::Trough, FocusMove::ClickBesideTheRows},
                      LookupCase{"ThumbThenTab", BarUse::Thumb, FocusMove::Tab},
                      LookupCase{"TroughThenTheEditionButton", BarUse::Trough, FocusMove::ClickOnAButton}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// ---- the explanation list: no topic chosen, the focus stays ------------------------------

struct BarCase {
    const char* name;
    BarUse use;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

const BarCase kBarUses[] = {{"DownArrow", BarUse::DownArrow}, {"Trough", BarUse::Trough}, {"Thumb", BarUse::Thumb}};

class ExplanationScrollBar : public GridWindowsTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ExplanationScrollBar, ScrollsTheTitlesAndChoosesNoTopic)
{
    ASSERT_NO_FATAL_FAILURE(startPractice());
    w->dw_1->SetFocus();
    processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == w->dw_1 || w->dw_1->isAncestorOf(focus));
    const QString shown = w->st_sm->Text();
    const std::set<long> highlighted = selectedRows(w->dw_sm);
    const int height = w->height();
    int clicks = 0;
    auto clicked = w->dw_sm->clicked;
    w->dw_sm->clicked = [&clicks, clicked](long row, const QString& column) {
        ++clicks;
        clicked(row, column);
    };

    use(scrollBarOf(w->dw_sm), GetParam().use);
    EXPECT_GT(w->dw_sm->FirstRowOnPage(), 1) << "the titles did not scroll";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_FALSE(w->dw_sm->hasFocus());
    EXPECT_EQ(w->st_sm->Text(), shown);
    EXPECT_EQ(selectedRows(w->dw_sm), highlighted);
    EXPECT_EQ(w->height(), height);
}

INSTANTIATE_TEST_SUITE_P(Uses, ExplanationScrollBar, ::testing::ValuesIn(kBarUses),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// ---- the candidate pop-up: disabled, it takes no click -------------------------------------

class PopupScrollBar : public TypingWindowTest {
protected:
    void SetUp() override
    {
        // Thirty more codes that begin with "a": the pop-up of "a" holds
        // more candidates than it shows.
        folder.writeSmallData();
        QString table = QString::fromUtf8(folder.readBytes(QStringLiteral("searchf3.psr")));
        for (int i = 0; i < 30; ++i)
            table += QStringLiteral("%1\tad%2\t1\t\t%1\tpy\n").arg(QChar(0x4E00 + i)).arg(QChar('b' + i % 20));
        folder.writeUtf8(QStringLiteral("searchf3.psr"), table);
        start();
        ASSERT_NE(w, nullptr);
        fake.keyboard->forwardToReal = true;
        provideWindowParts();
        ASSERT_NO_FATAL_FAILURE(activate(w));
    }
};

TEST_F(PopupScrollBar, TakesNoClickAndItsScrollBarCannotBeUsed)
{
    showText(QStringLiteral("一二三十中文好女子"));
    play("a");
    ASSERT_TRUE(w->dw_filter->Visible());
    ASSERT_GT(w->dw_filter->RowCount(), w->dw_filter->LastRowOnPage()) << "every candidate fits";
    QLineEdit* editor = w->dw_1->editor();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QScrollBar* bar = scrollBarOf(w->dw_filter);
    ASSERT_TRUE(bar->isVisible());

    for (BarUse how : {BarUse::DownArrow, BarUse::Trough, BarUse::Thumb})
        use(bar, how);
    window_mouse::click(w->dw_filter, w->dw_filter->cellRect(2, QStringLiteral("hz")).center());
    processEvents();

    EXPECT_EQ(w->dw_filter->FirstRowOnPage(), 1);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_TRUE(w->dw_filter->Visible());
    EXPECT_EQ(cell("as_code1"), QStringLiteral("a"));
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code1"));
    EXPECT_EQ(w->grid.ll_hznum, 0);
}

// ---- a grid the learner types in --------------------------------------------------------

TEST(TypingGridScrollBar, LeavesTheFocusAndTheOpenCellAsTheyWere)
{
    pf::ScopedFakeRuntime fake;
    // The counters outlive the window: its teardown moves the focus out of the
    // grid and so runs the handlers once more.
    int gotFocus = 0;
    int lostFocus = 0;
    QWidget window;
    window.resize(500, 400);
    auto* other = new QLineEdit(&window);
    other->move(0, 300);

    pf::DataWindow* grid = entryGrid(&window, 30);
    grid->getfocus = [&gotFocus] {
        ++gotFocus;
        return 0L;
    };
    grid->losefocus = [&lostFocus] { ++lostFocus; };
    grid->SetItem(1, QStringLiteral("as_code1"), QStringLiteral("ab"));
    ASSERT_NO_FATAL_FAILURE(activate(&window));
    ASSERT_EQ(grid->SetFocus(), 1);
    settle();
    ASSERT_EQ(gotFocus, 1);
    ASSERT_EQ(QApplication::focusWidget(), grid->editor());
    key(Qt::Key_End);
    key(Qt::Key_Home, Qt::ShiftModifier);  // the learner selects the cell's text
    ASSERT_EQ(grid->editor()->selectedText(), QStringLiteral("ab"));

    QScrollBar* bar = scrollBarOf(grid);
    for (BarUse how : {BarUse::DownArrow, BarUse::Trough, BarUse::Thumb})
        use(bar, how);
    EXPECT_GT(grid->FirstRowOnPage(), 1) << "the grid did not scroll";
    EXPECT_EQ(QApplication::focusWidget(), grid->editor());
    EXPECT_TRUE(grid->editorOpen());
    EXPECT_EQ(grid->GetRow(), 1);
    EXPECT_EQ(grid->GetText(), QStringLiteral("ab"));
    EXPECT_EQ(grid->editor()->selectedText(), QStringLiteral("ab"));
    EXPECT_EQ(gotFocus, 1);
    EXPECT_EQ(lostFocus, 0);
}

}  // namespace
