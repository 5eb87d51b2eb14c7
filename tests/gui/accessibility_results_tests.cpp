// What assistive technology hears beyond the texts: a checked entry cell
// tells its result as its colour shows it, and the edits and the spin arrows
// of the tool windows say what they hold and do.

#include "gui/accessibility_support.h"
#include "gui/journey_support.h"

#include "platform/services/fake_runtime.h"
#include "tools/w_admin.h"
#include "tools/w_seek.h"
#include "tools/w_word.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTimer>
#include <QToolButton>

#include <vector>

namespace {

using namespace accessibility_test;
using namespace journey;
using pf::FakeAccessibility;

const QString Right = QStringLiteral("正确");
const QString Wrong = QStringLiteral("错误");
const QString RightByOtherInput = QStringLiteral("正确，用其他输入法输入");

class CheckResultTest : public StepOneJourneyTest {
protected:
    // The entry cell of cell n (1 to 10): the table reads the upper line's
    // ten targets, then its ten entry cells.
    QAccessibleInterface* entryCell(int n) const
    {
        QAccessibleTableInterface* table = item(w->dw_1)->tableInterface();
        return table ? table->cellAt(0, 9 + n) : nullptr;
    }
    // The description changes told of a cell since the events were last
    // forgotten (a cell's item may live at the address of an earlier one).
    std::vector<FakeAccessibility::Record> descriptionsTold(QAccessibleInterface* cell) const
    {
        std::vector<FakeAccessibility::Record> found;
        for (const FakeAccessibility::Record& r : fake.accessibility->events)
            if (r.type == QAccessible::DescriptionChanged && r.item == cell)
                found.push_back(r);
        return found;
    }
    void forgetEvents() { fake.accessibility->events.clear(); }
    QString colourOf(int n) const { return w->dw_1->Describe(QStringLiteral("as_code%1.Color").arg(n)); }
};

TEST_F(CheckResultTest, AnEntryCellTellsItsResultAsItsColourShowsIt)
{
    // Nothing is built while no client listens.
    enter(entryFor(1));
    ASSERT_EQ(colourOf(1), QStringLiteral("0"));
    EXPECT_TRUE(fake.accessibility->events.empty());

    fake.accessibility->listen = true;
    QAccessibleInterface* first = entryCell(1);
    QAccessibleInterface* second = entryCell(2);
    QAccessibleInterface* third = entryCell(3);
    QAccessibleInterface* fourth = entryCell(4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(descriptionOf(first), Right);  // checked before the client came
    EXPECT_EQ(descriptionOf(second), QString()) << "the design colour says nothing";
    EXPECT_EQ(descriptionOf(item(w->dw_1)->tableInterface()->cellAt(0, 0)), QString()) << "a target";

    enter(entryFor(3));  // 三 typed for 二
    ASSERT_EQ(colourOf(2), QStringLiteral("255"));
    EXPECT_EQ(descriptionOf(second), Wrong);
    commitInputMethod(text_.mid(2, 1));  // 三 itself, from another input method
    ASSERT_EQ(colourOf(3), QStringLiteral("16711680"));
    EXPECT_EQ(descriptionOf(third), RightByOtherInput);
    EXPECT_EQ(descriptionOf(fourth), QString());

    // Each change is told once, with its new words.
    const auto secondTold = descriptionsTold(second);
    ASSERT_EQ(secondTold.size(), 1u);
    EXPECT_EQ(secondTold[0].description, Wrong);
    const auto thirdTold = descriptionsTold(third);
    ASSERT_EQ(thirdTold.size(), 1u);
    EXPECT_EQ(thirdTold[0].description, RightByOtherInput);
    EXPECT_TRUE(descriptionsTold(first).empty());
    EXPECT_TRUE(descriptionsTold(fourth).empty());

    // The editor open in cell 4 shows no result yet.
    QAccessibleInterface* editor = fourth->child(0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(descriptionOf(editor), QString());

    // The colours belong to the cells' columns: they stay through a page turn,
    // and so do their words.
    forgetEvents();
    click(w->pb_2);
    ASSERT_EQ(w->text.ll_pageno, 2);
    for (const FakeAccessibility::Record& r : fake.accessibility->events)
        EXPECT_NE(r.type, QAccessible::DescriptionChanged) << "told at the page turn";
    forgetEvents();
    ASSERT_EQ(colourOf(2), QStringLiteral("255"));
    EXPECT_EQ(descriptionOf(entryCell(1)), Right);
    EXPECT_EQ(descriptionOf(entryCell(2)), Wrong);
    EXPECT_EQ(descriptionOf(entryCell(3)), RightByOtherInput);
    EXPECT_EQ(descriptionOf(entryCell(4)), QString());
    QAccessibleInterface* reopened = entryCell(1)->child(0);
    ASSERT_NE(reopened, nullptr) << "the editor opens in cell 1 of the new page";
    EXPECT_EQ(descriptionOf(reopened), Right);

    // The same result again has nothing new to tell; a new one is told.
    QAccessibleInterface* turnedFirst = entryCell(1);
    QAccessibleInterface* turnedSecond = entryCell(2);
    enter(entryFor(21));
    enter(entryFor(22));
    ASSERT_EQ(colourOf(1), QStringLiteral("0"));
    ASSERT_EQ(colourOf(2), QStringLiteral("0"));
    EXPECT_TRUE(descriptionsTold(turnedFirst).empty());
    const auto turnedTold = descriptionsTold(turnedSecond);
    ASSERT_EQ(turnedTold.size(), 1u);
    EXPECT_EQ(turnedTold[0].description, Right);
}

// The edits of the tool windows and the arrows of em_len, in the windows
// the learner opens from the practice window.
class ToolNamesTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        folder.writeSmallData();
        folder.writeGb("config.ini", "[Save]\r\nAdministrator=true\r\n");
        start();
        ASSERT_NE(w, nullptr);
    }
};

TEST_F(ToolNamesTest, EditsAreNamedByTheirLabelsOrByWhatTheyHold)
{
    click(w->cb_4);
    w_seek* seek = app->lookupWindow();
    ASSERT_NE(seek, nullptr);
    EXPECT_EQ(nameOf(item(seek->sle_hz)), seek->st_3->Text());
    EXPECT_EQ(nameOf(item(seek->sle_hz)), QStringLiteral("输入要查询的汉字或编码："));
    EXPECT_EQ(item(seek->sle_hz)->role(), QAccessible::EditableText);

    // The article manager is modal: it is read while it is open.
    QString titleName, titleLabel;
    QTimer::singleShot(0, [&] {
        if (w_word* words = app->articleWindow()) {
            titleName = nameOf(item(words->sle_title));
            titleLabel = words->st_1->Text();
            words->close();
        }
    });
    doubleClick(w->st_word);
    EXPECT_EQ(titleName, titleLabel);
    EXPECT_EQ(titleName, QStringLiteral("标题:"));

    doubleClick(w->p_qr);
    w_admin* admin = app->adminWindow();
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(nameOf(item(admin->sle_double)), QStringLiteral("列出二级简码的字母"));
    EXPECT_EQ(nameOf(item(admin->em_code)), QStringLiteral("检索的编码"));
    EXPECT_EQ(nameOf(item(admin->em_len)), QStringLiteral("检查的行数"));
    // Their values are what they hold, as before.
    EXPECT_EQ(item(admin->sle_double)->text(QAccessible::Value), QStringLiteral("veiou"));
    EXPECT_EQ(item(admin->em_len)->text(QAccessible::Value), QStringLiteral("500"));
}

TEST_F(ToolNamesTest, TheSpinArrowsAreButtonsNamedForWhatTheyDo)
{
    doubleClick(w->p_qr);
    w_admin* admin = app->adminWindow();
    ASSERT_NE(admin, nullptr);
    QAccessibleInterface* limit = item(admin->em_len);
    QStringList arrows;
    for (int i = 0; i < limit->childCount(); ++i) {
        QAccessibleInterface* child = limit->child(i);
        if (child->role() == QAccessible::Button && !child->state().invisible)
            arrows << nameOf(child);
    }
    EXPECT_EQ(arrows, QStringList({QStringLiteral("增大"), QStringLiteral("减小")}));

    // Pressed by the client, each does what its name says.
    auto* up = admin->em_len->findChild<QToolButton*>(QStringLiteral("spinUp"));
    auto* down = admin->em_len->findChild<QToolButton*>(QStringLiteral("spinDown"));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    item(up)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(admin->em_len->Text(), QStringLiteral("501"));
    item(down)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    item(down)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(admin->em_len->Text(), QStringLiteral("499"));
}

}  // namespace
