// What assistive technology reads of the practice window and the lookup on
// the bundled data: the labels and their changes, the names of buttons and
// pictures, the controls in the tree, and the grids as tables of cells.

#include "gui/accessibility_support.h"
#include "gui/journey_support.h"

#include "platform/services/fake_runtime.h"
#include "tools/w_seek.h"

#include <QAccessible>
#include <QAccessibleInterface>

namespace {

using namespace accessibility_test;
using namespace journey;
using pf::FakeAccessibility;

// The objects of the window's children in the tree.
QList<QObject*> treeOf(QObject* window)
{
    // The list is a snapshot in child order. A test that shows or hides a control has to call this
    // again to see the change. The window must have an interface, since `top` is used unchecked.
    QList<QObject*> objects;
    QAccessibleInterface* top = item(window);
    for (int i = 0; i < top->childCount(); ++i)
        objects << top->child(i)->object();
    return objects;
}

class AccessibilityTest : public StepOneJourneyTest {
protected:
    const std::vector<FakeAccessibility::Record>& told() const { return fake.accessibility->events; }
    std::vector<FakeAccessibility::Record> told(QAccessible::Event type, const QObject* object) const
    {
        return fake.accessibility->of(type, object);
    }
};

// `listen` stays unset here. Typing, the clock and a page turn each change something on screen
// that the other tests see reported.
TEST_F(AccessibilityTest, NothingIsToldWhileNoClientListens)
{
    enter(entryFor(1));
    tick();
    click(w->pb_2);
    // Proves that the page did turn, so the empty log below cannot come from a click that did
    // nothing.
    EXPECT_EQ(w->st_page->Text(), QStringLiteral("共4页 第2页"));
    EXPECT_TRUE(told().empty()) << told().size() << " events";
}

TEST_F(AccessibilityTest, PageLabelReadsEachPageAndTellsTheTurn)
{
    QAccessibleInterface* page = item(w->st_page);
    // The interface is fetched once and read again after the click: it has to give the label's
    // present text, not a copy from when it was made.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->role(), QAccessible::StaticText);
    EXPECT_EQ(nameOf(page), QStringLiteral("第1页/共4页"));
    EXPECT_EQ(textOf(page), QStringLiteral("第1页/共4页"));
    EXPECT_TRUE(page->state().disabled);  // drawn as enabled, designed disabled
    EXPECT_FALSE(item(w->st_word)->state().disabled);

    // Listening starts after the first reads and just before the click, so the counts of one below
    // belong to this page turn alone.
    fake.accessibility->listen = true;
    click(w->pb_2);
    EXPECT_EQ(nameOf(page), QStringLiteral("共4页 第2页"));
    EXPECT_EQ(textOf(page), QStringLiteral("共4页 第2页"));
    const auto named = told(QAccessible::NameChanged, w->st_page);
    // One turn gives one name event and one text event. The size is asserted first because element
    // 0 is read next.
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].name, QStringLiteral("共4页 第2页"));
    const auto texts = told(QAccessible::TextUpdated, w->st_page);
    ASSERT_EQ(texts.size(), 1u);
    // The update carries the whole old text and the whole new one, even though the two labels
    // share characters.
    EXPECT_EQ(texts[0].removed, QStringLiteral("第1页/共4页"));
    EXPECT_EQ(texts[0].inserted, QStringLiteral("共4页 第2页"));

}

TEST_F(AccessibilityTest, HistoryListOutOfViewReadsTheFinishedPage)
{
    // Twenty entries fill the first page, and the last of them moves the practice on to page two.
    // The history list then holds the page just finished.
    for (long p = 1; p <= 20; ++p)
        enter(entryFor(p));
    ASSERT_EQ(w->text.ll_pageno, 2);
    // A row of targets, of entries and of codes for each half of the page.
    QAccessibleTableInterface* history = item(w->dw_2)->tableInterface();
    ASSERT_NE(history, nullptr);
    // The list is no child of the window's tree, yet it still answers when its interface is asked
    // for directly.
    EXPECT_FALSE(treeOf(w).contains(w->dw_2));
    EXPECT_EQ(history->rowCount(), 6);
    EXPECT_EQ(history->columnCount(), 10);
    EXPECT_EQ(nameOf(history->cellAt(0, 0)), QStringLiteral(" 一 "));
    EXPECT_EQ(nameOf(history->cellAt(1, 0)), QStringLiteral(" 一 "));
    // Codes are shown padded to four characters, so a shorter code reads with trailing blanks.
    EXPECT_EQ(nameOf(history->cellAt(2, 0)), entryFor(1).code().leftJustified(4, QLatin1Char(' ')));
    // Row 3 holds the targets of the second half and column 9 is its last cell: 10 + 9 + 1 = 20,
    // the twentieth character, at index 19.
    EXPECT_EQ(nameOf(history->cellAt(3, 9)), QStringLiteral(" ") + text_.mid(19, 1) + QStringLiteral(" "));
}

TEST_F(AccessibilityTest, AccuracyLabelTellsItsNewTextAtTheTick)
{
    fake.accessibility->listen = true;
    enter(entryFor(1));
    // The count of right entries rises with the key, but the label waits for the clock. That is
    // why no text event may exist before the tick.
    ASSERT_EQ(w->grid.ll_truenum, 1);
    EXPECT_TRUE(told(QAccessible::TextUpdated, w->st_true).empty());

    EXPECT_EQ(tick(), 1);
    QAccessibleInterface* accuracy = item(w->st_true);
    EXPECT_EQ(nameOf(accuracy), QStringLiteral("100.00%"));
    EXPECT_EQ(textOf(accuracy), QStringLiteral("100.00%"));
    const auto texts = told(QAccessible::TextUpdated, w->st_true);
    ASSERT_EQ(texts.size(), 1u);
    // The leading blank belongs to the text: it keeps the starting label as wide as "100.00%".
    EXPECT_EQ(texts[0].removed, QStringLiteral(" 00.00%"));
    EXPECT_EQ(texts[0].inserted, QStringLiteral("100.00%"));
    const auto named = told(QAccessible::NameChanged, w->st_true);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].name, QStringLiteral("100.00%"));
    EXPECT_EQ(nameOf(item(w->st_time)), QStringLiteral("00:00:01"));
}

// Names are UTF-8 and are decoded as such when compared; control names are plain object names used
// to look up the widget.
struct NamedControl {
    const char* control;
    QAccessible::Role role;
    const char* name;
};

// An empty name is an expectation too: those pictures and grids stay in the tree with their role
// but announce no name of their own.
const NamedControl kNamed[] = {
    {"pb_1", QAccessible::Button, "上一页"},
    {"pb_2", QAccessible::Button, "下一页"},
    {"p_logo", QAccessible::Link, "Tarvik网站"},
    {"p_qr", QAccessible::Graphic, "二维码"},
    {"p_2", QAccessible::Graphic, ""},
    {"p_3", QAccessible::Graphic, ""},
    {"p_4", QAccessible::Graphic, ""},
    {"p_5", QAccessible::Graphic, ""},
    {"st_time", QAccessible::StaticText, "00:00:00"},
    {"st_7", QAccessible::StaticText, "时间"},
    {"st_version", QAccessible::StaticText, "Version 2.4.8.1"},
    {"cb_5", QAccessible::Button, "暂停"},
    {"cbx_f1", QAccessible::CheckBox, "显示说明"},
    {"ddlb_1", QAccessible::ComboBox, "第一步 基本笔画"},
    {"dw_1", QAccessible::Table, ""},
    {"dw_sm", QAccessible::Table, ""},
};

TEST_F(AccessibilityTest, WindowListsTheControlsInViewEachSayingWhatItIs)
{
    QAccessibleInterface* window = item(w);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(nameOf(window), w->windowTitle());
    const QList<QObject*> tree = treeOf(w);

    for (const NamedControl& c : kNamed) {
        SCOPED_TRACE(c.control);
        QWidget* control = w->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(tree.contains(control));
        EXPECT_EQ(item(control)->role(), c.role);
        EXPECT_EQ(nameOf(item(control)), QString::fromUtf8(c.name));
    }
    // The table above lists three of the six buttons. This pass over all children catches a button
    // without a name that the table does not mention, and the count catches one added or lost.
    int buttons = 0;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child->role() != QAccessible::Button)
            continue;
        ++buttons;
        EXPECT_FALSE(nameOf(child).isEmpty()) << qPrintable(child->object()->objectName());
    }
    EXPECT_EQ(buttons, 6);

    // Hidden by the open event, or placed beyond the right edge.
    for (const char* name : {"st_qdyx", "p_jwb", "dw_filter", "dw_2", "st_5", "st_6", "mle_1", "ddlb_2", "dw_bz",
                             "st_black", "p_mius"}) {
        QWidget* control = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(tree.contains(control)) << name;
        // Both directions must agree: the control is missing from the window's children, and
        // asking for its index finds nothing.
        EXPECT_EQ(window->indexOfChild(item(control)), -1) << name;
    }

    // Only the logo acts: its press opens the web site, as a click does.
    ASSERT_NE(item(w->p_logo)->actionInterface(), nullptr);
    // The QR picture does have an action interface, but it offers no actions, so a client has
    // nothing to press.
    EXPECT_TRUE(item(w->p_qr)->actionInterface()->actionNames().isEmpty());
    item(w->p_logo)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Comparing the full list also checks that one press opened the address just once.
    EXPECT_EQ(fake.desktop->urls, QStringList{app->webAddress()});

    // The explanation list: a row per topic, the step's topic highlighted.
    QAccessibleTableInterface* topics = item(w->dw_sm)->tableInterface();
    ASSERT_NE(topics, nullptr);
    EXPECT_EQ(topics->rowCount(), w->dw_sm->RowCount());
    EXPECT_EQ(topics->columnCount(), 1);
    // Accessible rows count from 0 and the grid's own rows from 1, so cell row 0 matches item row
    // 1.
    EXPECT_EQ(nameOf(topics->cellAt(0, 0)), w->dw_sm->GetItemString(1, u"as_name").value_or("?"));
    EXPECT_TRUE(topics->cellAt(0, 0)->state().selected);
    EXPECT_FALSE(topics->cellAt(1, 0)->state().selected);
    EXPECT_EQ(topics->selectedRows(), QList<int>{0});
}

TEST_F(AccessibilityTest, TypingGridIsATableWhoseCurrentCellHoldsTheEditor)
{
    QAccessibleInterface* grid = item(w->dw_1);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 1);
    // Twenty characters times three fields give 60 columns in a single row.
    EXPECT_EQ(table->columnCount(), 60);  // per cell: target, entry, small field

    // Read line by line: the ten targets, the ten entries, the ten small fields.
    QAccessibleInterface* target = table->cellAt(0, 0);
    EXPECT_EQ(target->role(), QAccessible::Cell);
    EXPECT_EQ(nameOf(target), QStringLiteral("一"));
    EXPECT_EQ(nameOf(table->cellAt(0, 9)), text_.mid(9, 1));
    // Each half takes 30 columns: targets 0 to 9, entries 10 to 19, small fields 20 to 29. Column
    // 30 is therefore the first target of the second half, the eleventh character.
    EXPECT_EQ(nameOf(table->cellAt(0, 30)), text_.mid(10, 1));
    EXPECT_FALSE(target->state().focused);
    EXPECT_EQ(grid->child(0), target);

    QAccessibleInterface* entry = table->cellAt(0, 10);
    // With one row and no title cells, a child's index equals its column. The lookup grid differs:
    // its titles come first among the children.
    EXPECT_EQ(grid->indexOfChild(entry), 10);
    EXPECT_TRUE(entry->state().focused);
    EXPECT_TRUE(entry->state().selected);
    EXPECT_EQ(table->selectedCells(), QList<QAccessibleInterface*>{entry});
    ASSERT_EQ(entry->childCount(), 1);
    QAccessibleInterface* editor = entry->child(0);
    EXPECT_EQ(editor->role(), QAccessible::EditableText);
    EXPECT_TRUE(editor->state().editable);
    EXPECT_EQ(editor->object(), w->dw_1->editor());
    EXPECT_EQ(editor->parent(), entry);
    // The entry cell reports the focus in its state, while the grid names the editor inside that
    // cell as the focused child.
    EXPECT_EQ(grid->focusChild(), editor);

    // The letters show in the editor, and the candidate pop-up comes into
    // the window's tree as a table of candidates.
    fake.accessibility->listen = true;
    const Entry first = entryFor(1);
    typeKeys(first.letters);
    EXPECT_EQ(textOf(editor), first.letters);
    ASSERT_TRUE(w->dw_filter->isVisible());
    EXPECT_TRUE(treeOf(w).contains(w->dw_filter));
    QAccessibleTableInterface* popup = item(w->dw_filter)->tableInterface();
    ASSERT_NE(popup, nullptr);
    // The expected rows come from the code table for the same letters, so the pop-up is checked
    // for its number of candidates as well as its first one.
    const std::vector<CodeTable::Row> offered = codes().candidates(first.letters);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(popup->rowCount(), static_cast<int>(offered.size()));
    EXPECT_EQ(popup->columnCount(), 3);
    EXPECT_EQ(nameOf(popup->cellAt(0, 0)), offered[0].hz);
    EXPECT_EQ(nameOf(popup->cellAt(0, 1)), offered[0].code);
    EXPECT_TRUE(popup->cellAt(0, 0)->state().disabled);

    // Space commits: the entry cell reads the character and says so; the
    // editor goes on in the next entry cell, which takes the focus.
    pressKey(Qt::Key_Space);
    processEvents();
    EXPECT_EQ(nameOf(entry), QStringLiteral("一"));
    bool entryNamed = false;
    // The log is searched by item because the name belongs to a cell, not to the grid object.
    // Other events may stand around it, so one match is enough.
    for (const auto& record : told())
        entryNamed = entryNamed || (record.type == QAccessible::NameChanged && record.item == entry
                                    && record.name == QStringLiteral("一"));
    EXPECT_TRUE(entryNamed);
    QAccessibleInterface* next = table->cellAt(0, 11);
    EXPECT_FALSE(entry->state().focused);
    EXPECT_TRUE(next->state().focused);
    // The same editor interface moves on: its parent is now the next cell, and the committed cell
    // has no child left.
    EXPECT_EQ(editor->parent(), next);
    EXPECT_EQ(entry->childCount(), 0);
    EXPECT_FALSE(told(QAccessible::Focus, w->dw_1->editor()).empty());
    EXPECT_FALSE(treeOf(w).contains(w->dw_filter));
}

TEST_F(AccessibilityTest, LookupGridHasTitledColumnsAndReadsItsRows)
{
    click(w->cb_4);
    w_seek* seek = app->lookupWindow();
    ASSERT_NE(seek, nullptr);
    QAccessibleInterface* grid = item(seek->dw_1);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->rowCount(), seek->dw_1->RowCount());
    ASSERT_GT(table->rowCount(), 0);
    QStringList titles;
    for (int c = 0; c < table->columnCount(); ++c)
        titles << table->columnDescription(c);
    EXPECT_EQ(titles, QStringList({"汉字", "编码", "拼音", "说明"}));
    // Outside the tab order, yet a click on the rows focuses it.
    EXPECT_TRUE(grid->state().focusable);
    EXPECT_FALSE(grid->state().disabled);
    QAccessibleInterface* firstTitle = grid->child(0);
    EXPECT_EQ(firstTitle->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(nameOf(firstTitle), QStringLiteral("汉字"));
    QAccessibleInterface* cell = table->cellAt(0, 1);
    EXPECT_EQ(nameOf(cell), seek->dw_1->GetItemString(1, u"enter3").value_or("?"));
    ASSERT_EQ(cell->tableCellInterface()->columnHeaderCells().size(), 1);
    EXPECT_EQ(nameOf(cell->tableCellInterface()->columnHeaderCells().at(0)), QStringLiteral("编码"));

    // Every button in view has a name; the close button lies outside.
    const QList<QObject*> tree = treeOf(seek);
    EXPECT_FALSE(tree.contains(seek->cb_close));
    for (QObject* control : tree) {
        if (item(control)->role() != QAccessible::Button)
            continue;
        EXPECT_FALSE(nameOf(item(control)).isEmpty()) << qPrintable(control->objectName());
    }
}

}  // namespace
