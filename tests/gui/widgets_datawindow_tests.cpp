// The visual grid: properties, current cell, accepting the edit, key order,
// edit events, focus and the modal round trip.

#include "platform/services/fake_runtime.h"
#include "platform/widgets/command_button.h"
#include "platform/widgets/datawindow.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace pf;

// Builds one design cell; height, row position, colour and alignment are the same for each, so
// callers vary just place, tab order and font size. A tabOrder of 0 closes the cell to entry:
// SetColumn on as_chinese1, built with 0, answers -1. The size is given in points, but Describe
// reports it as a negative height, so 20 reads back as "-20".
DwColumn cell(const QString& name, int x, int tabOrder, double points = 18)
{
    DwColumn c;
    c.name = name;
    c.x = x;
    c.y = 20;
    c.width = 219;
    c.height = 128;
    c.font = {QStringLiteral("宋体"), points};
    c.backColor = colour::White;
    c.alignment = DwAlign::Centre;
    c.tabOrder = tabOrder;
    return c;
}

// A small grid in the typing grid's manner: two entry cells, a target cell
// that is never enterable and a column without display.
DataWindowObject smallGrid()
{
    DataWindowObject o;
    o.name = "d_small";
    // The last name gets no cell below. It still holds data and is a known column: TabOrder
    // answers 0 for it, while a name missing from this list gives -1.
    o.columns = {"as_code1", "as_code2", "as_chinese1", "as_code21"};
    o.detailHeight = 400;
    o.backColor = colour::LightBlue;
    DwText box;
    box.name = "t_1";
    box.x = 10;
    box.y = 10;
    box.width = 800;
    box.height = 300;
    box.border = Border::Lowered3D;
    box.backColor = colour::WindowBackground;
    o.objects.emplace_back(box);
    DwLine line;
    line.x1 = 10;
    line.y1 = 160;
    line.x2 = 800;
    line.y2 = 160;
    line.penWidth = 5;
    line.colour = colour::ButtonFace;
    o.objects.emplace_back(line);
    // The lower tab order wins: 10 against 20 makes as_code1 the current column even before a row
    // exists.
    o.objects.emplace_back(cell("as_code1", 20, 10));
    o.objects.emplace_back(cell("as_code2", 260, 20));
    o.objects.emplace_back(cell("as_chinese1", 500, 0, 20));
    return o;
}

// Puts the grid beside a plain line edit in one window and records the focus events it raises. The
// constructor doesn't show the window, so a test that depends on keyboard focus calls showActive
// first.
class DataWindowTest : public ::testing::Test {
protected:
    DataWindowTest()
    {
        ControlDesign spec;
        spec.name = "dw_1";
        spec.kind = ControlKind::DataWindow;
        spec.x = 41;
        spec.y = 100;
        spec.width = 1000;
        spec.height = 500;
        spec.tabOrder = 10;
        spec.border = Border::Box;
        // A second widget that can hold the focus, so tests can take it away from the grid and
        // give it back.
        other = new QLineEdit(&window);
        other->move(0, 200);
        dw = new DataWindow(spec, &window);
        dw->SetDataObject(smallGrid());
        // Logs each change of the current cell as "row:column", for example "1:as_code1". Tests
        // that need to look inside the event replace this handler.
        dw->itemfocuschanged = [this](long row, const QString& column) {
            focusChanges << QString("%1:%2").arg(row).arg(column);
            return 0L;
        };
        dw->getfocus = [this] {
            ++getFocusCount;
            return 0L;
        };
        window.resize(400, 300);
    }

    // Qt gives real keyboard focus to a widget only in the active window, hence the wait. The
    // return type has to be void because ASSERT_TRUE leaves the function with a bare return.
    void showActive()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Asks for the editor again at each character, since a key handler may have moved the column
    // in between. The conversion limits the text to Latin-1; Chinese text is set with setText or
    // sent as an input method event instead.
    void typeInto(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(dw->editor(), c.toLatin1());
    }

    // The handlers write these; they outlive the window.
    QStringList focusChanges;
    int getFocusCount = 0;
    int loseFocusCount = 0;
    // Owns the line edit and the grid as child widgets and deletes them in its destructor, so the
    // two pointers below must not be deleted by hand.
    QWidget window;
    QLineEdit* other = nullptr;
    DataWindow* dw = nullptr;
};

// ---- properties ----------------------------------------------------------------------

TEST_F(DataWindowTest, DesignPropertiesAreDescribedAsSet)
{
    EXPECT_EQ(dw->Describe("as_chinese1.Font.Face"), QStringLiteral("宋体"));
    EXPECT_EQ(dw->Describe("as_chinese1.Font.Height"), "-20");
    // Colours are described as decimal numbers in text form. The cell helper sets no text colour,
    // so this is the column's default.
    EXPECT_EQ(dw->Describe("as_code1.Color"), QString::number(colour::WindowText));
    EXPECT_EQ(dw->TabOrder("as_code2"), 20);
    EXPECT_EQ(dw->TabOrder("as_code21"), 0);
    EXPECT_EQ(dw->TabOrder("nope"), -1);
}

TEST_F(DataWindowTest, ModifyChangesPropertiesAndTheOpenEditorFollows)
{
    dw->InsertRow(0);
    ASSERT_TRUE(dw->editorOpen());
    // One string carries three assignments separated by spaces; an empty answer means that they
    // were accepted.
    EXPECT_EQ(dw->Modify("as_code1.Color='255' as_code1.Font.Height='-30' as_code1.Font.Face='黑体'"), "");
    EXPECT_EQ(dw->Describe("as_code1.Color"), "255");
    EXPECT_EQ(dw->Describe("as_code1.Font.Height"), "-30");
    EXPECT_EQ(dw->Describe("as_code1.Font.Face"), QStringLiteral("黑体"));
    // The sign is dropped on the way to the font: the height -30 becomes 30 points.
    EXPECT_DOUBLE_EQ(dw->editor()->font().pointSizeF(), 30);
    EXPECT_EQ(dw->editor()->font().families().first(), QStringLiteral("黑体"));
    // The low byte of a colour number is red, so 255 becomes (255, 0, 0).
    EXPECT_EQ(dw->editor()->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(DataWindowTest, RefusedModifyLeavesThePropertyAsItWas)
{
    // Both rows name an existing property and give it a value that is not a number, so the refusal
    // comes from the value. The check after the loop turns this round: a good value for an unknown
    // column.
    const struct {
        const char* change;
        const char* property;
        const char* before;
    } cases[] = {
        {"as_code1.Color='red'", "as_code1.Color", "33554432"},
        {"as_chinese1.Font.Height='big'", "as_chinese1.Font.Height", "-20"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(dw->Modify(c.change), "") << c.change;
        EXPECT_EQ(dw->Describe(c.property), c.before) << c.change;
    }
    EXPECT_NE(dw->Modify("no_such.Color='0'"), "");
}

// ---- current cell -----------------------------------------------------------------------

TEST_F(DataWindowTest, InsertRowIntoAnEmptyGridMakesItCurrentAndRaisesItemFocusChanged)
{
    // Rows count from 1, so 0 says that there is no current row.
    EXPECT_EQ(dw->GetRow(), 0);
    EXPECT_EQ(dw->GetColumnName(), "as_code1");  // first in the tab order
    // Inserting before row 0 appends, and the answer is the number of the new row: 1 here, then 2
    // below.
    EXPECT_EQ(dw->InsertRow(0), 1);
    EXPECT_EQ(focusChanges, QStringList{"1:as_code1"});
    EXPECT_EQ(dw->InsertRow(0), 2);
    // The second row does not become current. The current cell stays 1:as_code1, so there is no
    // change to report.
    EXPECT_EQ(focusChanges.size(), 1);
    EXPECT_EQ(dw->GetRow(), 1);
    EXPECT_EQ(dw->Reset(), 1);
    EXPECT_EQ(dw->GetRow(), 0);
    EXPECT_EQ(focusChanges.size(), 1);  // Reset raises nothing
    EXPECT_FALSE(dw->editorOpen());
}

TEST_F(DataWindowTest, SetColumnRefusesClosedAndUnknownColumnsAndRaisesOnlyOnChange)
{
    dw->InsertRow(0);
    // Drops the entry that InsertRow logged, so that the list shows just what SetColumn raises.
    focusChanges.clear();
    EXPECT_EQ(dw->SetColumn("as_chinese1"), -1);
    EXPECT_EQ(dw->SetColumn("as_code21"), -1);
    EXPECT_EQ(dw->SetColumn("nope"), -1);
    // Choosing the column that is already current succeeds but is no change, so no event follows.
    EXPECT_EQ(dw->SetColumn("as_code1"), 1);
    EXPECT_TRUE(focusChanges.isEmpty());
    QString columnSeenInside;
    // Asks the grid for its column from inside the event. The answer as_code2 shows that the move
    // is complete before the handler runs, so a handler may rely on GetColumnName.
    dw->itemfocuschanged = [&](long, const QString& column) {
        columnSeenInside = dw->GetColumnName();
        focusChanges << column;
        return 0L;
    };
    // Column names match without regard to case, and the event passes the name as the data object
    // spells it.
    EXPECT_EQ(dw->SetColumn("AS_CODE2"), 1);
    EXPECT_EQ(focusChanges, QStringList{"as_code2"});  // synchronously, inside the call
    EXPECT_EQ(columnSeenInside, "as_code2");
    // SetTabOrder answers the previous value: 10 when the column is closed with 0, and 0 when it
    // is opened again. Closing takes effect at once, as the refused SetColumn in between shows.
    EXPECT_EQ(dw->SetTabOrder("as_code1", 0), 10);
    EXPECT_EQ(dw->SetColumn("as_code1"), -1);
    EXPECT_EQ(dw->SetTabOrder("as_code1", 10), 0);
    EXPECT_EQ(dw->SetColumn("as_code1"), 1);
    EXPECT_EQ(dw->SetTabOrder("nope", 10), -1);
}

TEST_F(DataWindowTest, MovingTheColumnDropsThePendingEditAndShowsTheNewCell)
{
    dw->InsertRow(0);
    dw->SetItem(1, u"as_code2", QString("zz"));
    // Text in the editor is pending until AcceptText. The move below doesn't accept it, so "typed"
    // is lost and as_code1 stays null.
    dw->editor()->setText("typed");
    dw->SetColumn("as_code2");
    EXPECT_EQ(dw->GetText(), "zz");
    // A null cell reads as nullopt, which is distinct from an empty string.
    EXPECT_EQ(dw->GetItemString(1, u"as_code1"), std::nullopt);
}

TEST_F(DataWindowTest, SetItemOnTheCurrentCellUpdatesTheEditorWithoutEditChanged)
{
    dw->InsertRow(0);
    int edits = 0;
    dw->editchanged = [&](long, const QString&, const QString&) {
        ++edits;
        return 0L;
    };
    dw->SetItem(1, u"as_code1", QString("abc"));
    EXPECT_EQ(dw->GetText(), "abc");
    // Writing a cell other than the current one must leave the open editor alone.
    dw->SetItem(1, u"as_code2", QString("x"));
    EXPECT_EQ(dw->GetText(), "abc");
    EXPECT_EQ(edits, 0);
}

// ---- accepting the edit -------------------------------------------------------------------

TEST_F(DataWindowTest, AcceptTextRaisesItemChangedOnlyForAChangeAndNeverReentered)
{
    dw->InsertRow(0);
    QStringList seen;
    int innerResult = 0;
    dw->itemchanged = [&](long row, const QString& column, const QString& data) {
        seen << QString("%1:%2:%3").arg(row).arg(column, data);
        // Accepts again while the first accept is still waiting for this handler. The inner call
        // answers 1 and raises no second itemchanged; otherwise the two would call each other
        // without end.
        innerResult = dw->AcceptText();
        return 0L;
    };
    EXPECT_EQ(dw->AcceptText(), 1);  // null cell, empty edit: no change
    EXPECT_TRUE(seen.isEmpty());
    dw->editor()->setText("ab");
    EXPECT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(seen, QStringList{"1:as_code1:ab"});
    EXPECT_EQ(innerResult, 1);
    EXPECT_EQ(dw->GetItemString(1, u"as_code1"), QString("ab"));
    // The cell now holds "ab", the same as the editor, so nothing has changed and the handler
    // stays quiet.
    EXPECT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(seen.size(), 1);
}

// Each handler lets the value through with 0 but does something different to the grid first. The
// grid may store the pending "你好" afterwards only if the handler left the cell, the column and the
// rows as they were; otherwise it would overwrite the handler's work or write into a row that has
// been replaced.
TEST_F(DataWindowTest, TheGridStoresTheDataUnlessTheHandlerPlacedItself)
{
    struct Case {
        const char* what;
        std::function<void(DataWindow&)> handler;
        // What as_code1 must hold after the accept. It is null where the handler moved the column,
        // which drops the edit, and where it rebuilt the row, which starts empty.
        std::optional<QString> code1;
    };
    const std::vector<Case> cases = {
        {"nothing", [](DataWindow&) {}, QString("你好")},
        {"wrote the cell",
         [](DataWindow& g) {
             g.SetItem(1, u"as_code1", QString("你"));
             g.SetItem(1, u"as_code2", QString("好"));
         },
         QString("你")},
        {"moved the column", [](DataWindow& g) { g.SetColumn("as_code2"); }, std::nullopt},
        {"rebuilt the row",
         [](DataWindow& g) {
             g.Reset();
             g.InsertRow(0);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        // A case may leave as_code2 current or the cells filled, so each one begins with a new row
        // and the first column.
        dw->Reset();
        dw->InsertRow(0);
        dw->SetColumn("as_code1");
        dw->itemchanged = [&](long, const QString&, const QString&) {
            c.handler(*dw);
            return 0L;
        };
        dw->editor()->setText(QStringLiteral("你好"));
        EXPECT_EQ(dw->AcceptText(), 1) << c.what;
        EXPECT_EQ(dw->GetItemString(1, u"as_code1"), c.code1) << c.what;
    }
}

TEST_F(DataWindowTest, RejectedValuesStayOutOfTheCell)
{
    dw->InsertRow(0);
    dw->SetItem(1, u"as_code1", QString("old"));
    // The handler's answer decides. With 1 the accept fails with -1 and the editor keeps "new" for
    // correction; with 2 the editor goes back to the cell's "old". The cell itself is unchanged
    // either way.
    long answer = 1;
    dw->itemchanged = [&](long, const QString&, const QString&) { return answer; };
    dw->editor()->setText("new");
    EXPECT_EQ(dw->AcceptText(), -1);
    EXPECT_EQ(dw->GetText(), "new");
    EXPECT_EQ(dw->GetItemString(1, u"as_code1"), QString("old"));
    answer = 2;
    dw->AcceptText();
    EXPECT_EQ(dw->GetText(), "old");
    EXPECT_EQ(dw->GetItemString(1, u"as_code1"), QString("old"));
}

// ---- keys ---------------------------------------------------------------------------------

TEST_F(DataWindowTest, KeyHandlerSeesTheKeyBeforeTheEditor)
{
    showActive();
    dw->InsertRow(0);
    dw->SetFocus();
    // Typed before the handler is installed, so the log holds just the Backspace.
    typeInto("ab");
    QStringList seen;
    dw->ue_key = [&](int vk, unsigned) {
        // The accept runs before the Backspace takes effect, so the cell gets the full "ab"
        // although the editor ends up with "a". A handler that needs the text after the key can't
        // get it here.
        dw->AcceptText();
        seen << QString("%1:%2").arg(vk).arg(dw->GetItemString(1, u"as_code1").value_or("<null>"));
        return 0L;
    };
    QTest::keyClick(dw->editor(), Qt::Key_Backspace);
    EXPECT_EQ(seen, QStringList{"8:ab"});
    EXPECT_EQ(dw->GetText(), "a");  // the key then reached the editor
}

TEST_F(DataWindowTest, TabAndEnterNeverReachTheEditorOrMoveTheFocus)
{
    showActive();
    dw->InsertRow(0);
    dw->SetFocus();
    std::vector<int> keys;
    dw->ue_key = [&](int vk, unsigned) {
        keys.push_back(vk);
        // Two different answers, 2 for Tab and 0 for the rest, to show that these keys are kept
        // from the editor whatever the handler returns.
        return vk == 9 ? 2L : 0L;
    };
    typeInto("a");
    QTest::keyClick(dw->editor(), Qt::Key_Tab);
    QTest::keyClick(dw->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(dw->editor(), Qt::Key_Return);
    QTest::keyClick(dw->editor(), Qt::Key_Enter, Qt::KeypadModifier);
    // The codes name keys, not characters: a typed "a" arrives as 65. Return and the keypad's
    // Enter both arrive as 13, and the Shift+Tab pair as 16 and then 9.
    EXPECT_EQ(keys, (std::vector<int>{65, 9, 16, 9, 13, 13}));  // Shift goes first
    EXPECT_EQ(QApplication::focusWidget(), dw->editor());
    EXPECT_EQ(dw->GetColumnName(), "as_code1");
    EXPECT_EQ(dw->GetText(), "a");
}

TEST_F(DataWindowTest, AKeyIsSwallowedWhenTheHandlerMovedTheColumn)
{
    showActive();
    dw->InsertRow(0);
    dw->SetFocus();
    dw->ue_key = [&](int vk, unsigned) {
        // The key code of a letter is its capital, so the "x" typed below matches here.
        if (vk == 'X')
            dw->SetColumn("as_code2");
        return 0L;
    };
    typeInto("ax");
    EXPECT_EQ(dw->GetColumnName(), "as_code2");
    // Two texts must be missing: the pending "a", dropped by the move, and the "x", which would
    // otherwise land in the cell that has just opened. The "b" after it shows that typing works
    // again in the new cell.
    EXPECT_EQ(dw->GetText(), "");
    EXPECT_EQ(dw->GetItemString(1, u"as_code2"), std::nullopt);
    typeInto("b");
    EXPECT_EQ(dw->GetText(), "b");
}

TEST_F(DataWindowTest, EnterInTheGridDoesNotReachTheDefaultButton)
{
    ControlDesign b;
    b.name = "cb";
    b.kind = ControlKind::CommandButton;
    b.width = 200;
    b.height = 100;
    auto* button = new CommandButton(b, &window);
    int clicks = 0;
    button->clicked = [&] { ++clicks; };
    button->SetDefault(true);
    showActive();
    dw->InsertRow(0);
    dw->SetFocus();
    QTest::keyClick(dw->editor(), Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    // The counterpart to the zero above: Return from the line edit does press the button, so the
    // grid was what held the first one back.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

// ---- edit events --------------------------------------------------------------------------

TEST_F(DataWindowTest, EditChangedRunsForTypingDeletionAndInputMethodCommits)
{
    showActive();
    dw->InsertRow(0);
    dw->SetFocus();
    QStringList seen;
    // The data is the whole text of the editor, not the character typed, so deleting the only
    // letter reports an empty string.
    dw->editchanged = [&](long row, const QString& column, const QString& data) {
        seen << QString("%1:%2:%3").arg(row).arg(column, data);
        return 0L;
    };
    typeInto("a");
    QTest::keyClick(dw->editor(), Qt::Key_Backspace);
    // An unfinished composition, sent without a commit string. It must not raise editchanged, so
    // the log goes from the empty text straight to the committed "你好".
    QInputMethodEvent preedit(QStringLiteral("ni"), {});
    QApplication::sendEvent(dw->editor(), &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你好"));
    QApplication::sendEvent(dw->editor(), &commit);
    EXPECT_EQ(seen, (QStringList{"1:as_code1:a", "1:as_code1:", QStringLiteral("1:as_code1:你好")}));
}

// ---- focus -----------------------------------------------------------------------------------

TEST_F(DataWindowTest, SetFocusRaisesGetFocusOnceWithoutTheLaterEchoFromQt)
{
    showActive();
    other->setFocus();
    // Opening an editor doesn't pull the focus over from another widget.
    dw->InsertRow(0);
    EXPECT_FALSE(dw->HasFocus());
    EXPECT_EQ(dw->SetFocus(), 1);
    // The event is raised inside SetFocus, before Qt's events are processed. Letting them run
    // afterwards must not count the same arrival twice.
    EXPECT_EQ(getFocusCount, 1);
    QApplication::processEvents();
    EXPECT_EQ(getFocusCount, 1);
    dw->SetFocus();
    EXPECT_EQ(getFocusCount, 1);
    EXPECT_TRUE(dw->HasFocus());
    EXPECT_EQ(QApplication::focusWidget(), dw->editor());
    dw->losefocus = [this] { ++loseFocusCount; };
    other->setFocus();
    EXPECT_FALSE(dw->HasFocus());
    EXPECT_EQ(loseFocusCount, 1);
    // Goes past the grid's own SetFocus, and the arrival has to be noticed all the same.
    dw->editor()->setFocus();  // from outside, as by a click
    EXPECT_EQ(getFocusCount, 2);
}

TEST_F(DataWindowTest, AfterAResetTheNextSetFocusIsAnArrivalInTheNewRows)
{
    showActive();
    dw->InsertRow(0);
    dw->SetFocus();
    ASSERT_EQ(getFocusCount, 1);
    dw->Reset();
    dw->InsertRow(0);  // the Qt focus moving into the new editor is no arrival
    QApplication::processEvents();
    EXPECT_EQ(getFocusCount, 1);
    EXPECT_TRUE(dw->HasFocus());
    // The grid already reports the focus, yet this call counts, because no SetFocus has been made
    // since the rows were rebuilt. The count goes from 1 to 2 here and to 3 at the end.
    dw->SetFocus();
    EXPECT_EQ(getFocusCount, 2);
    dw->SetFocus();  // the grid has the focus in these rows: nothing
    dw->SetColumn("as_code1");
    EXPECT_EQ(getFocusCount, 2);
    // A reset while the grid is without the focus: one arrival, as ever.
    other->setFocus();
    dw->Reset();
    dw->InsertRow(0);
    dw->SetFocus();
    dw->SetFocus();
    EXPECT_EQ(getFocusCount, 3);
}

TEST_F(DataWindowTest, ADisabledGridTakesNoFocus)
{
    dw->SetEnabled(false);
    // A refusal is answered with -1, against 1 for success, and raises no event.
    EXPECT_EQ(dw->SetFocus(), -1);
    EXPECT_EQ(getFocusCount, 0);
}

TEST_F(DataWindowTest, AModalBoxTakesTheFocusAndGivesItBackBeforeItReturns)
{
    // Replaces the runtime's services for this test, so MessageBox calls onShow below instead of
    // opening a window.
    ScopedFakeRuntime fake;
    showActive();
    dw->InsertRow(0);
    dw->SetFocus();
    ASSERT_EQ(getFocusCount, 1);
    // Starts as true so that the test also fails if onShow is never called.
    bool focusWhileOpen = true;
    fake.messages->onShow = [&](const MessageRequest&) { focusWhileOpen = dw->HasFocus(); };
    MessageBox(QStringLiteral("提醒"), QStringLiteral("文本"));
    EXPECT_FALSE(focusWhileOpen);
    EXPECT_TRUE(dw->HasFocus());
    // The first arrival came from SetFocus, the second from the return after the box.
    EXPECT_EQ(getFocusCount, 2);
    // A grid without the focus stays without it.
    other->setFocus();
    // Runs the two halves of the modal round trip directly. The line edit has the focus, so the
    // grid has nothing to take back and the count stays at 2.
    dw->modalBegin();
    dw->modalEnd();
    EXPECT_EQ(getFocusCount, 2);
}

TEST_F(DataWindowTest, ARealModalBoxGivesTheFocusBackOnceAndQtsLaterEchoIsSuppressed)
{
    // Uses the default runtime so that a real box opens. The runtime it replaces is kept and put
    // back at the end for the tests that follow.
    auto previous = setRuntime(makeDefaultRuntime());
    showActive();
    dw->InsertRow(0);
    dw->SetFocus();
    ASSERT_EQ(getFocusCount, 1);
    dw->losefocus = [this] { ++loseFocusCount; };
    QWidget* seenBox = nullptr;
    // MessageBox blocks until the box is closed, so something has to close it from inside its
    // event loop. The timer repeats because the box may not be open yet at the first tick.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            seenBox = box;
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    closer.start(20);
    const int answer = MessageBox(QStringLiteral("提醒"), QStringLiteral("文本"));
    closer.stop();
    EXPECT_EQ(answer, 1);
    EXPECT_NE(seenBox, nullptr);
    EXPECT_EQ(loseFocusCount, 1);
    EXPECT_EQ(getFocusCount, 2);  // back before MessageBox returned
    EXPECT_TRUE(dw->HasFocus());
    QTest::qWait(100);  // Qt's own focus return arrives now and is no new focus
    EXPECT_EQ(getFocusCount, 2);
    EXPECT_EQ(loseFocusCount, 1);
    EXPECT_EQ(QApplication::focusWidget(), dw->editor());
    setRuntime(std::move(previous));
}

TEST_F(DataWindowTest, ThePostedEnterArrivesAfterTheHandlerAsANewKeyOfTheCellThenCurrent)
{
    showActive();
    dw->InsertRow(0);
    dw->SetFocus();
    auto keyboard = makeQtKeyboard();
    QStringList seen;
    dw->ue_key = [&](int vk, unsigned) {
        seen << QString("%1@%2").arg(vk).arg(dw->GetColumnName());
        if (vk == ' ') {
            // Posts the Enter while the Space is still being handled, and moves the column only
            // afterwards. The Enter must wait in the queue and then find as_code2 current.
            keyboard->postEnter();
            dw->SetColumn("as_code2");
            seen << QStringLiteral("handler done");
        }
        return 0L;
    };
    QTest::keyClick(dw->editor(), Qt::Key_Space);
    EXPECT_EQ(seen, (QStringList{"32@as_code1", "handler done"}));  // nothing arrived inside
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(seen, (QStringList{"32@as_code1", "handler done", "13@as_code2"}));
    // The Space was swallowed because the handler moved the column, and Enter is kept from the
    // editor as usual.
    EXPECT_EQ(dw->GetText(), "");  // neither the space nor the Enter edited a cell
    EXPECT_EQ(dw->GetItemString(1, u"as_code1"), std::nullopt);
}

// ---- mouse wheel, lists ---------------------------------------------------------------------------

class ListGridTest : public ::testing::Test {
protected:
    // Builds a grid with no parent, owned by the pointer below, and fills it with 3000 rows.
    // Events are sent to it directly, so it is never shown.
    ListGridTest()
    {
        ControlDesign spec;
        spec.name = "dw_filter";
        spec.kind = ControlKind::DataWindow;
        spec.width = 576;
        spec.height = 956;
        spec.vScroll = true;
        spec.transparency = 20;
        dw = std::make_unique<DataWindow>(spec);
        dw->SetDataObject(makeListObject("d_list", {"hz", "enter3", "flag"},
                                         {{"hz", 150, ""}, {"enter3", 300, ""}}, {QStringLiteral("宋体"), 12}));
        QString text;
        // Each line holds three fields separated by tabs, in the order of the column names. The
        // code is padded to four digits, c0000 to c2999, so that a prefix picks an exact block of
        // rows.
        for (int i = 0; i < 3000; ++i)
            text += QString("字\tc%1\t1\n").arg(i, 4, 10, QLatin1Char('0'));
        dw->ImportString(text, 1);
    }
    std::unique_ptr<DataWindow> dw;
};

TEST_F(ListGridTest, WheelScrollsUnlessOtherHandlesIt)
{
    ASSERT_EQ(dw->RowCount(), 3000);
    EXPECT_EQ(dw->FirstRowOnPage(), 1);
    // One notch of the wheel towards the user: Qt counts 120 per notch, negative for down.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dw.get(), &down);
    EXPECT_GT(dw->FirstRowOnPage(), 1);
    const long top = dw->FirstRowOnPage();
    std::vector<unsigned> messages;
    // Answering 1 says that the message is dealt with, and the grid then must not scroll. The
    // wheel arrives here as message 522, once for each event.
    dw->other = [&](unsigned message) {
        messages.push_back(message);
        return 1L;
    };
    QApplication::sendEvent(dw.get(), &down);
    EXPECT_EQ(dw->FirstRowOnPage(), top);
    EXPECT_EQ(messages, std::vector<unsigned>{522});
}

TEST_F(ListGridTest, ScrollingEndsWithTheLastRowSeenWhole)
{
    // Rows are 18 px high: 239 px show 13 rows whole and a part of another,
    // which must not be where scrolling stops.
    auto* bar = dw->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    // QRect's bottom is the last pixel inside the cell, so it has to be less than the height, not
    // equal to it.
    const auto lastRowWhole = [&] {
        const QRect last = dw->cellRect(3000, "hz");
        return last.top() >= 0 && last.bottom() < dw->height();
    };
    // At 18 px a row, 239 and 240 leave 5 and 6 px over after 13 rows, 252 is exactly 14 rows, and
    // 40 is two rows and 4 px.
    for (int height : {239, 240, 252, 40}) {
        SCOPED_TRACE(height);
        dw->resize(dw->width(), height);
        dw->ScrollToRow(3000);
        EXPECT_TRUE(lastRowWhole());
        EXPECT_EQ(dw->LastRowOnPage(), 3000);
        // Back to the top between the three ways down (ScrollToRow, wheel, scroll bar), so that
        // each has to reach the end by itself.
        dw->ScrollToRow(1);
        // 2000 notches in one event, to run into the end of the list and be stopped there.
        QWheelEvent far(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120 * 2000), Qt::NoButton, {},
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(dw.get(), &far);
        EXPECT_TRUE(lastRowWhole());
        dw->ScrollToRow(1);
        bar->setValue(bar->maximum());
        EXPECT_TRUE(lastRowWhole());
        EXPECT_EQ(dw->LastRowOnPage(), 3000);
    }
}

TEST_F(ListGridTest, OnlyTheLeftButtonClicksARow)
{
    QStringList clicks;
    dw->clicked = [&](long row, const QString& column) { clicks << QString("%1:%2").arg(row).arg(column); };
    dw->doubleclicked = [&](long row, const QString&) { clicks << QString("double %1").arg(row); };
    const QPoint secondRow = dw->cellRect(2, "hz").center();
    // The left button comes last, so anything logged for the other two would stand before its
    // entries. Its double click adds "double 2" but no second "2:hz".
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, secondRow, dw->mapToGlobal(secondRow), button, button, {});
        QApplication::sendEvent(dw.get(), &press);
        QMouseEvent twice(QEvent::MouseButtonDblClick, secondRow, dw->mapToGlobal(secondRow), button, button, {});
        QApplication::sendEvent(dw.get(), &twice);
    }
    EXPECT_EQ(clicks, (QStringList{"2:hz", "double 2"}));
}

TEST_F(ListGridTest, FilterShowsTheFirstRowsAndSelectionIsPerRow)
{
    dw->ScrollToRow(2000);
    // ScrollToRow also makes the row current; it doesn't just move the view.
    EXPECT_EQ(dw->GetRow(), 2000);
    EXPECT_LE(dw->FirstRowOnPage(), 2000);
    EXPECT_GE(dw->LastRowOnPage(), 2000);
    // Sets the condition; the Filter call applies it. The codes c0100 to c0199 begin with c01,
    // which leaves 100 rows, and the view returns to the first of them.
    ASSERT_EQ(dw->SetFilter("left(enter3, 3) = 'c01'"), 1);
    dw->Filter();
    EXPECT_EQ(dw->RowCount(), 100);
    EXPECT_EQ(dw->FirstRowOnPage(), 1);
    // Rows count from 1, so 0 names no single row; the call clears the selection before row 3 is
    // marked.
    dw->SelectRow(0, false);
    dw->SelectRow(3, true);
    EXPECT_TRUE(dw->IsSelected(3));
    EXPECT_FALSE(dw->IsSelected(2));
    dw->resize(126, 239);
    // Draws the grid into an image without showing it, so the painting code runs with a selected
    // row and a filter in place.
    EXPECT_FALSE(dw->grab().isNull());
}

}  // namespace
