// The runtime's controls over Qt: units, colours, fonts, key codes, lists,
// check box, edits and default/cancel buttons.

#include "platform/widgets/controls.h"
#include "support/control_design.h"
#include "support/practice_fixture.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace pf;

// ---- units, colours, fonts --------------------------------------------------------

TEST(WidgetsUnits, MapWindowUnitsToPixelsAtNinetySixDpi)
{
    // One unit count is checked on both axes because the scales differ: 32 units are 7 px across
    // but 8 px down.
    struct Case {
        int units, x, y;
    };
    // 7/32 px across and 1/4 px down per unit, rounded.
    const Case cases[] = {{0, 0, 0}, {32, 7, 8}, {2537, 555, 634}, {908, 199, 227}, {3717, 813, 929}, {-500, -109, -125}};
    // Rounding goes to the nearest pixel, also below zero: 908 * 7 / 32 = 198.6 gives 199, and
    // -500 * 7 / 32 = -109.4 gives -109, where rounding down would give -110.
    for (const Case& c : cases) {
        EXPECT_EQ(unitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(unitsToPixelsY(c.units), c.y) << c.units;
    }
    // The way back is exact for these values, but not in general: a pixel across covers more than
    // four units, so several unit values share one pixel.
    EXPECT_EQ(pixelsToUnitsX(7), 32);
    EXPECT_EQ(pixelsToUnitsY(227), 908);
}

TEST(WidgetsColours, NumbersAndSystemColours)
{
    EXPECT_EQ(toQColor(colour::Red), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(colour::Blue), QColor(0, 0, 255));
    EXPECT_EQ(toQColor(colour::LightBlue), QColor(166, 202, 240));
    EXPECT_EQ(toQColor(colour::DarkRed), QColor(128, 0, 0));
    // System colours are looked up in the application palette, so the expected value is read from
    // there too; a fixed RGB value would tie the test to one desktop theme.
    EXPECT_EQ(toQColor(colour::WindowText), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(toQColor(colour::WindowBackground), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(toQColor(colour::ButtonFace), QApplication::palette().color(QPalette::Button));
    // Both transparent numbers must give alpha 0 as well as answer isTransparent, since a caller
    // may use either the colour or the question.
    EXPECT_EQ(toQColor(colour::Transparent).alpha(), 0);
    EXPECT_EQ(toQColor(colour::TransparentBackground).alpha(), 0);
    EXPECT_TRUE(isTransparent(colour::Transparent));
    EXPECT_TRUE(isTransparent(colour::TransparentBackground));
    EXPECT_FALSE(isTransparent(colour::White));
}

TEST(WidgetsFonts, ChineseFaceKeepsItsNameAndFallsBackToAnInstalledFace)
{
    // The requested face stays first in the family list and the fallback follows it, so Qt uses
    // the fallback just where the requested face is not installed.
    const QFont font = makeFont({QStringLiteral("宋体"), 20});
    ASSERT_FALSE(font.families().isEmpty());
    EXPECT_EQ(font.families().first(), QStringLiteral("宋体"));
    EXPECT_TRUE(font.families().contains(QStringLiteral("WenQuanYi Micro Hei")));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 20);
    EXPECT_TRUE(makeFont({QStringLiteral("Arial"), 11, true}).bold());
}

// ---- key codes --------------------------------------------------------------------

TEST(WidgetsKeys, VirtualKeyCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int vk;
    };
    // The table holds the cases where Qt's keys and the virtual codes do not map one to one. Qt
    // reports Shift+Tab as Key_Backtab, which must still give 9; both Enter keys give 13; a keypad
    // digit has its own code, 99 for 3, outside the 48 to 57 of the digit row. A key without a
    // code gives 0.
    const Case cases[] = {
        {Qt::Key_Backspace, {}, 8},    {Qt::Key_Tab, {}, 9},          {Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {Qt::Key_Return, {}, 13},      {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Shift, {}, 16},       {Qt::Key_Control, {}, 17},     {Qt::Key_Escape, {}, 27},
        {Qt::Key_Space, {}, 32},       {Qt::Key_PageUp, {}, 33},      {Qt::Key_PageDown, {}, 34},
        {Qt::Key_Left, {}, 37},        {Qt::Key_Up, {}, 38},          {Qt::Key_Right, {}, 39},
        {Qt::Key_Down, {}, 40},        {Qt::Key_Delete, {}, 46},      {Qt::Key_0, {}, 48},
        {Qt::Key_9, {}, 57},           {Qt::Key_A, {}, 65},           {Qt::Key_Z, {}, 90},
        {Qt::Key_F1, {}, 112},         {Qt::Key_F6, {}, 117},         {Qt::Key_F9, {}, 120},
        {Qt::Key_F12, {}, 123},        {Qt::Key_Comma, {}, 188},      {Qt::Key_Period, {}, 190},
        {Qt::Key_3, Qt::KeypadModifier, 99}, {Qt::Key_unknown, {}, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(virtualKeyCode(event), c.vk) << "Qt key " << c.key;
    }
    // Modifiers are reported apart from the key code, as bits joined with or, so Shift and Ctrl
    // held together both have to show.
    const QKeyEvent shifted(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(keyFlags(shifted), keyflag::Shift | keyflag::Ctrl);
}

// ---- geometry -----------------------------------------------------------------------

TEST(WidgetsControls, PlacedInUnitsAndKeepTheirUnitValues)
{
    QWidget window;
    ControlDesign spec = designOf(ControlKind::StaticText);
    spec.x = 2601;
    spec.y = 424;
    spec.width = 325;
    spec.height = 76;
    StaticText label(spec, &window);
    EXPECT_EQ(label.geometry(), QRect(unitsToPixelsX(2601), unitsToPixelsY(424), unitsToPixelsX(325), unitsToPixelsY(76)));
    // The unit values must be stored, not worked out from the pixel geometry. Height 333 becomes
    // 83 px, which would read back as 332, and X -500 becomes -109 px, which would read back as
    // about -498.
    label.SetHeight(333);
    label.SetX(-500);
    EXPECT_EQ(label.Height(), 333);
    EXPECT_EQ(label.X(), -500);
    EXPECT_EQ(label.height(), unitsToPixelsY(333));
    label.Hide();
    EXPECT_FALSE(label.Visible());
    label.Show();
    EXPECT_TRUE(label.Visible());  // its own flag, although the window is not shown
}

TEST(WidgetsControls, DisabledStaticTextLetsTheMouseThroughButKeepsItsColours)
{
    // A label lying over a button, in a window on screen.
    QWidget window;
    window.resize(unitsToPixelsX(700), unitsToPixelsY(200));
    CommandButton button(designOf(ControlKind::CommandButton, "cb_under"), &window);
    ControlDesign spec = designOf(ControlKind::StaticText, "st_over");
    spec.text = QStringLiteral("MMMM");
    spec.font = {QStringLiteral("Arial"), 28, true};
    spec.textColor = colour::Red;
    spec.backColor = colour::White;
    spec.enabled = false;
    StaticText label(spec, &window);
    // The label has to lie on top, or the button would get the click without the label letting
    // anything through.
    label.raise();
    int buttonClicks = 0, labelClicks = 0;
    button.clicked = [&] { ++buttonClicks; };
    label.clicked = [&] { ++labelClicks; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The point is in window coordinates because the clicks below go to the window handle. Qt then
    // finds the widget under the mouse itself; a click sent straight to the label would skip the
    // step under test.
    const QPoint middle = label.geometry().center();

    // The window system's click at the label's middle reaches the button.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(labelClicks, 0);
    EXPECT_FALSE(label.Enabled());

    // Drawn in its own colours, just as when enabled: a white ground and red
    // letters, nothing greyed.
    const QImage disabled = label.grab().toImage();
    // A pixel this near the corner lies outside the letters and shows the plain ground. The red
    // count asks for pure red, which greyed text would not have.
    EXPECT_EQ(disabled.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_GT(pixelsOf(disabled, QColor(255, 0, 0)), 0);
    label.SetEnabled(true);
    // The whole image is compared, so a difference in shade between the enabled and the disabled
    // state fails too.
    EXPECT_TRUE(label.grab().toImage() == disabled);

    // Enabled, the label takes the click itself.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(labelClicks, 1);
}

// What the window system sends for a click and for a double click.
void sendClicks(QWidget* target, Qt::MouseButton button, bool twice)
{
    const QPointF at(5, 5);
    const auto send = [&](QEvent::Type type) {
        // In a Qt mouse event buttons() is the state after the event, so a release of the one held
        // button reports none, while press and double click report it as down.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    if (!twice)
        return;
    // Qt sends the second press of a double click as MouseButtonDblClick in place of a press, so
    // the full order is press, release, double click, release.
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
}

TEST(WidgetsControls, OnlyTheLeftButtonClicksLabelsAndPictures)
{
    QWidget window;
    StaticText label(designOf(ControlKind::StaticText, "st_word"), &window);
    ControlDesign pictureSpec = designOf(ControlKind::Picture, "p_qr");
    pictureSpec.y = 300;
    Picture picture(pictureSpec, &window);
    QStringList events;
    label.clicked = [&] { events << "label clicked"; };
    label.doubleclicked = [&] { events << "label double"; };
    picture.clicked = [&] { events << "picture clicked"; };
    picture.doubleclicked = [&] { events << "picture double"; };
    // The other buttons go through the full double-click sequence, which covers both handlers of
    // both controls in one call.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        sendClicks(&label, button, true);
        sendClicks(&picture, button, true);
    }
    EXPECT_TRUE(events.isEmpty()) << qPrintable(events.join(", "));
    // The label gets a single click and then a double click. The second sequence starts with an
    // ordinary click, so the label reports clicked, clicked, double.
    sendClicks(&label, Qt::LeftButton, false);
    sendClicks(&label, Qt::LeftButton, true);
    sendClicks(&picture, Qt::LeftButton, true);
    // The release that ends a double click is no third click.
    EXPECT_EQ(events, (QStringList{"label clicked", "label clicked", "label double", "picture clicked",
                                   "picture double"}));
}

TEST(WidgetsControls, MissingPictureShowsNothing)
{
    ControlDesign spec = designOf(ControlKind::Picture);
    // The design's text holds the picture's path. PictureName gives it back unchanged, backslashes
    // included, even when no picture could be loaded.
    spec.text = QStringLiteral(".\\assets\\no-such-picture.png");
    spec.pointer = Pointer::HyperLink;
    Picture picture(spec);
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_EQ(picture.PictureName(), spec.text);
    EXPECT_EQ(picture.cursor().shape(), Qt::PointingHandCursor);
    picture.resize(50, 50);
    EXPECT_FALSE(picture.grab().isNull());  // paints without a picture
}

TEST(WidgetsControls, StackingPutsEarlierControlsAboveLaterOnesAndTopOnesAboveAll)
{
    QWidget window;
    // The list is in creation order, which is the order stackControls takes as its input.
    std::vector<QWidget*> order;
    for (int i = 0; i < 4; ++i) {
        ControlDesign spec = designOf(ControlKind::StaticText, QString("s%1").arg(i));
        spec.bringToTop = (i == 2);
        order.push_back(createControl(spec, &window));
    }
    stackControls(order);
    // children() lists from bottom to top.
    const QObjectList stack = window.children();
    QStringList names;
    for (QObject* o : stack)
        names << o->objectName();
    // Read from the bottom: s3, s1 and s0 stand in reverse creation order, so the earliest of them
    // covers the others, and s2 lies above them because of bringToTop.
    EXPECT_EQ(names, (QStringList{"s3", "s1", "s0", "s2"}));
}

// ---- drop-down list -------------------------------------------------------------------

class DropDownListTest : public ::testing::Test {
protected:
    // One design serves both lists; sorted is switched on after the first list has been built from
    // it. Neither list has a parent, so the unique_ptr members own them.
    DropDownListTest()
    {
        ControlDesign spec = designOf(ControlKind::DropDownList);
        spec.height = 1256;
        unsortedList = std::make_unique<DropDownList>(spec);
        spec.sorted = true;
        sortedList = std::make_unique<DropDownList>(spec);
    }
    std::unique_ptr<DropDownList> unsortedList;
    std::unique_ptr<DropDownList> sortedList;
};

TEST_F(DropDownListTest, SortedListKeepsEntriesInOrderWithTheEmptyEntryFirst)
{
    DropDownList& list = *sortedList;
    // AddItem returns the 1-based place the entry gets at that moment. "b.txt" goes in at 1, then
    // "a.txt" takes 1 and pushes it to 2. "C.txt" lands at 3 because case is ignored; by character
    // code the capital would sort before both.
    EXPECT_EQ(list.AddItem("b.txt"), 1);
    EXPECT_EQ(list.AddItem("a.txt"), 1);
    EXPECT_EQ(list.AddItem("C.txt"), 3);
    EXPECT_EQ(list.AddItem(""), 1);
    ASSERT_EQ(list.TotalItems(), 4);
    EXPECT_EQ(list.Text(1), "");
    EXPECT_EQ(list.Text(2), "a.txt");
    EXPECT_EQ(list.Text(4), "C.txt");
    EXPECT_EQ(list.count(), 4);
    // The inherited Qt calls count from 0, so itemText(3) is the entry that Text(4) returns.
    EXPECT_EQ(list.itemText(3), "C.txt");
    EXPECT_EQ(list.Text(), "");  // nothing selected by adding
}

TEST_F(DropDownListTest, UnsortedListKeepsTheOrderAdded)
{
    DropDownList& list = *unsortedList;
    for (const char* name : {"第一步", "第二步", ""})
        list.AddItem(QString::fromUtf8(name));
    EXPECT_EQ(list.Text(1), QString::fromUtf8("第一步"));
    EXPECT_EQ(list.Text(3), "");
    EXPECT_EQ(list.Text(4), "");
    // DeleteItem returns how many entries are left, here 2 of 3, and -1 for a position outside the
    // list. Zero would be a valid count, so test for a negative result to detect failure.
    EXPECT_EQ(list.DeleteItem(1), 2);
    EXPECT_EQ(list.DeleteItem(9), -1);
    EXPECT_EQ(list.Reset(), 1);
    EXPECT_EQ(list.TotalItems(), 0);
}

TEST_F(DropDownListTest, SelectItemSelectsInsideTheListAndEmptiesTheTextOutside)
{
    DropDownList& list = *unsortedList;
    int calls = 0;
    list.selectionchanged = [&](int) { ++calls; };
    list.AddItem("one");
    list.AddItem("two");
    EXPECT_EQ(list.SelectItem(2), 2);
    EXPECT_EQ(list.Text(), "two");
    EXPECT_EQ(list.SelectedIndex(), 2);
    for (int outside : {0, 3, -1}) {
        // Each round starts from a real selection; otherwise the later rounds would find the list
        // already cleared and prove nothing.
        list.SelectItem(1);
        // The check accepts zero or a negative result, so callers should test for a positive one
        // instead of comparing with one failure value.
        EXPECT_LE(list.SelectItem(outside), 0) << outside;
        EXPECT_EQ(list.Text(), "") << outside;
        EXPECT_EQ(list.SelectedIndex(), 0) << outside;
    }
    EXPECT_EQ(calls, 0);  // selection from code runs no handler
}

TEST_F(DropDownListTest, FindItemIsABeginsWithSearchAfterTheStart)
{
    DropDownList& list = *unsortedList;
    for (const char* name : {"searchf3.psr", "Searchf3.psr.bak", "other.psr", ""})
        list.AddItem(name);
    struct Case {
        const char* text;
        int start, found;
    };
    // The search begins after start, so 0 covers the whole list. "searchf3" from 0 finds entry 1
    // and from 1 finds entry 2. From 2 it gives -1 because the search does not wrap round to the
    // top. Matching ignores case and needs just the beginning of an entry.
    const Case cases[] = {
        {"searchf3", 0, 1}, {"SEARCHF3.PSR", 0, 1}, {"searchf3", 1, 2}, {"searchf3", 2, -1},
        {"oth", 0, 3},      {"x", 0, -1},           {"", 0, 1},         {"", 2, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindItem(c.text, c.start), c.found) << c.text << " from " << c.start;
    // Nothing has been added to this list, so there is no entry to match.
    DropDownList& empty = *sortedList;
    EXPECT_EQ(empty.FindItem("", 0), -1);
}

TEST_F(DropDownListTest, TheLearnersChoiceRunsTheHandlerWithItsPosition)
{
    // This test needs a list inside a window that can be shown, because it sends a real key; the
    // fixture's lists have no parent.
    QWidget window;
    DropDownList list(designOf(ControlKind::DropDownList), &window);
    list.AddItem("one");
    list.AddItem("two");
    list.SelectItem(1);
    std::vector<int> seen;
    QString textSeen;
    // The handler reads the text back to show that the new selection is already in place when it
    // runs, so handlers may use Text() as well as the index.
    list.selectionchanged = [&](int index) {
        seen.push_back(index);
        textSeen = list.Text();
    };
    window.show();
    list.setFocus();
    // Down moves from entry 1 to entry 2. The handler must run exactly once, with the 1-based
    // position.
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_EQ(seen, std::vector<int>{2});
    EXPECT_EQ(textSeen, "two");
}

TEST_F(DropDownListTest, DirListFillsTheListWithMatchingFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"b.txt", "a.TXT", "c.dat"}) {
        QFile file(dir.filePath(name));
        // Empty files are enough, since just their names are matched.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    DropDownList& list = *sortedList;
    list.AddItem("stale");
    // DirList replaces the contents, so "stale" is gone and the later total of 3 is two files plus
    // the entry added afterwards. The pattern uses a backslash and ignores case, so a.TXT matches
    // *.txt while c.dat does not.
    EXPECT_EQ(list.DirList(dir.path() + "\\*.txt", 0), 1);
    list.AddItem("");
    ASSERT_EQ(list.TotalItems(), 3);
    EXPECT_EQ(list.Text(1), "");
    EXPECT_EQ(list.Text(2), "a.TXT");
    EXPECT_EQ(list.Text(3), "b.txt");
}

// ---- list box -------------------------------------------------------------------------

TEST(WidgetsListBox, SelectionFromCodeRunsNoHandlerButTheLearnersDoes)
{
    QWidget window;
    ControlDesign spec = designOf(ControlKind::ListBox);
    spec.height = 800;
    spec.sorted = true;
    ListBox list(spec, &window);
    list.AddItem("b");
    list.AddItem("a");
    std::vector<int> seen;
    list.selectionchanged = [&](int index) { seen.push_back(index); };
    // The list is sorted, so position 2 is "b" although it was added first.
    EXPECT_EQ(list.SelectItem(2), 2);
    EXPECT_EQ(list.SelectedItem(), "b");
    // A position outside the list returns 0 and drops the selection. That also makes the later
    // click on the second entry a real change.
    EXPECT_EQ(list.SelectItem(5), 0);
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_EQ(list.SelectedItem(), "");
    EXPECT_TRUE(seen.empty());
    window.show();
    // Qt's item(1) is the second entry, which the handler reports as 2. The click goes to the
    // viewport because visualItemRect is given in viewport coordinates.
    const QRect second = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(seen, std::vector<int>{2});
}

// ---- check box ------------------------------------------------------------------------

TEST(WidgetsCheckBox, SetCheckedRunsNoHandlerAndAClickRunsItAfterTheToggle)
{
    QWidget window;
    ControlDesign spec = designOf(ControlKind::CheckBox);
    spec.text = QStringLiteral("显示说明");
    CheckBox box(spec, &window);
    std::vector<bool> seen;
    // The handler records the state it sees, so a true after the click shows that the box was
    // toggled before the handler ran.
    box.clicked = [&] { seen.push_back(box.Checked()); };
    // Both directions are tried from code, and the box ends unchecked so that the click below
    // turns it on.
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_TRUE(seen.empty());
    window.show();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
    EXPECT_EQ(seen, std::vector<bool>{true});
}

// ---- edits and the default / cancel buttons ------------------------------------------------

class EditButtonsTest : public ::testing::Test {
protected:
    // The three controls write into one shared event list, so the tests can check the order
    // between controls as well as the calls themselves.
    EditButtonsTest()
    {
        edit = new SingleLineEdit(designOf(ControlKind::SingleLineEdit, "sle_hz"), &window);
        ControlDesign b = designOf(ControlKind::CommandButton, "cb_sc");
        b.y = 300;
        search = new CommandButton(b, &window);
        b.name = "cb_close";
        b.y = 500;
        closer = new CommandButton(b, &window);
        edit->modified = [this] { events << "modified"; };
        search->clicked = [this] { events << "search"; };
        closer->clicked = [this] { events << "close"; };
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        // A fatal GoogleTest assertion cannot be used in a constructor, so the result is kept for
        // the test that depends on it.
        active = QTest::qWaitForWindowActive(&window);
        edit->setFocus();
    }
    QStringList events;  // outlives the window, whose controls write it
    bool active = false;
    QWidget window;
    // The window owns the three controls as their Qt parent; these pointers must not be deleted.
    SingleLineEdit* edit;
    CommandButton* search;
    CommandButton* closer;
};

TEST_F(EditButtonsTest, EnterAndEscapeClickNothingWithoutDefaultOrCancelButton)
{
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(EditButtonsTest, ModifiedComesBeforeTheDefaultButtonAndOnlyAfterAChange)
{
    search->SetDefault(true);
    // Nothing was typed yet, so Enter goes straight to the default button without a modified
    // event.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(events, QStringList{"search"});
    events.clear();
    QTest::keyClick(edit, Qt::Key_A);
    // The typed letter leaves a change pending. Enter must report it first, so that the button's
    // handler works with the finished text.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(events, (QStringList{"modified", "search"}));
    events.clear();
    // Text set from code does not count as a change by the learner, so Enter brings no modified
    // event.
    edit->SetText("from code");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(events, QStringList{"search"});
    events.clear();
    // A disabled default button is not clicked by Enter, and no other button takes its place.
    search->SetEnabled(false);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(EditButtonsTest, EscapeClicksTheCancelButtonAlsoOutOfSight)
{
    closer->SetCancel(true);
    // At -500 units the button lies left of the window's edge, yet it is still enabled and not
    // hidden, so Escape must reach it.
    closer->SetX(-500);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(events, QStringList{"close"});
}

TEST_F(EditButtonsTest, ModifiedRunsWhenTheFocusLeavesAfterAChange)
{
    // Qt delivers focus changes to widgets of the active window, so without activation the steps
    // below would test nothing.
    ASSERT_TRUE(active);
    QTest::keyClick(edit, Qt::Key_B);
    closer->setFocus();
    EXPECT_EQ(events, QStringList{"modified"});
    // The first report used up the change. Entering and leaving again without typing must not
    // repeat it.
    edit->setFocus();
    closer->setFocus();
    EXPECT_EQ(events, QStringList{"modified"});
}

TEST_F(EditButtonsTest, KeyUpPassesTheVirtualKeyCode)
{
    std::vector<int> codes;
    // The handler gets the virtual code, not Qt's key value: Backspace arrives as 8. keyClick
    // sends a press and a release, so one code for each click shows that the press is not
    // reported.
    edit->keyup = [&](int vk, unsigned) { codes.push_back(vk); };
    QTest::keyClick(edit, Qt::Key_Space);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(codes, (std::vector<int>{32, 8}));
}

TEST(WidgetsMultiLineEdit, GivesBackTheTextAsSetAndCrLfAfterAnEdit)
{
    MultiLineEdit mle(designOf(ControlKind::MultiLineEdit));
    // Until an edit is made, Text returns the string exactly as it was set, whichever line ends it
    // uses.
    mle.SetText("a\nb");
    EXPECT_EQ(mle.Text(), "a\nb");
    mle.SetText("a\r\nb");
    EXPECT_EQ(mle.Text(), "a\r\nb");
    // Qt's document has no carriage returns of its own, so toPlainText cannot stand in for Text
    // when the original line ends matter.
    EXPECT_EQ(mle.toPlainText(), "a\nb");
    // insertPlainText writes at the cursor, so the cursor is first moved to the end.
    mle.moveCursor(QTextCursor::End);
    mle.insertPlainText("\nc");
    // After an edit the text is taken from the document with CR LF at every line end, including
    // the one that was inserted as a bare LF.
    EXPECT_EQ(mle.Text(), "a\r\nb\r\nc");
}

}  // namespace
