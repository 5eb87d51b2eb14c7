// The typing grid's focus events: the panel follows the current cell as the
// hint switch says, and a key character in the first five steps brings up
// the reminder box.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QStringList>

namespace {

const QString kTitle = QStringLiteral("Quilbo提醒");
const QString kLead = QStringLiteral("拆分重点字，请看以下提示或右边红字说明！");

class FocusTest : public PracticeWindowTest {
protected:
    // The small data set; step 2 is "木林森" and 林 and 明 are key characters.
    void startWith(const QString& stepTwo = QStringLiteral("木林\r\n森"))
    {
        folder.writeSmallData();
        folder.writeGb("step/st2.txt", stepTwo);
        start();
        ASSERT_NE(w, nullptr);
    }

    // The hint switch clicked into this state, as the learner sets it.
    void setSwitch(bool on) { setChecked(w->cbx_f1, on); }

    QStringList reminders() const { return boxes(kTitle); }

    // The grid receives the focus again as the learner gives it back: a
    // click on 快捷键提示 takes the focus, and the closed box leaves it with
    // the grid again.
    void focusAwayAndBack()
    {
        w->activateWindow();
        processEvents();
        click(w->cb_help);
        ASSERT_TRUE(w->dw_1->HasFocus());
    }

    bool rowsShown() const { return w->st_step1->Visible() && w->st_fj1->Visible() && w->st_bm->Visible(); }
};

TEST_F(FocusTest, SwitchOffKeyCharacterRemindsWithItsOwnLabelsThenShowsDecomposition)
{
    startWith();
    setSwitch(false);
    loadStep(2);
    // Labels left from elsewhere must not reach the box.
    w->st_py->SetText(QStringLiteral("old"));
    w->st_fjsm->SetText(QStringLiteral("stale remark"));
    fake.messages->requests.clear();

    pressKey(Qt::Key_Return);  // an empty cell 1 is passed; cell 2 holds 林
    ASSERT_EQ(w->grid.ll_colname, 2);

    ASSERT_EQ(reminders(), QStringList{kLead + QStringLiteral("\n林(lin2)\n双木")});
    EXPECT_EQ(fake.messages->last().icon, pf::Icon::Information);
    EXPECT_EQ(fake.messages->last().buttons, pf::Buttons::OK);
    // After the box (and the grid's getfocus on its closing) the full
    // decomposition stands, although the switch is off.
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
    EXPECT_TRUE(rowsShown());
    EXPECT_EQ(w->st_fj1->Text(), QStringLiteral("木"));
    EXPECT_EQ(w->st_fjsm->Text(), QStringLiteral("双木"));
}

struct StepCase {
    int position;       // entry of the step list shown
    bool reminded;
};

class StepPositionTest : public FocusTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepPositionTest, OnlyTheFirstFiveStepsRemind)
{
    startWith();
    setSwitch(false);
    loadStep(2);
    // The list shows another entry; the page stays step 2's.
    w->ddlb_1->SelectItem(GetParam().position);
    fake.messages->requests.clear();

    moveTo(2);

    EXPECT_EQ(reminders().size(), GetParam().reminded ? 1 : 0);
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
    EXPECT_EQ(rowsShown(), GetParam().reminded);
}

// Entry 7 is the list's empty entry (article practice): its begins-with
// search finds the first entry.
INSTANTIATE_TEST_SUITE_P(Table, StepPositionTest,
                         ::testing::Values(StepCase{1, true}, StepCase{3, true}, StepCase{5, true},
                                           StepCase{6, false}, StepCase{7, true}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return "ListShowsEntry" + std::to_string(info.param.position) +
                                    (info.param.reminded ? "_Reminds" : "_DoesNotRemind");
                         });

TEST_F(FocusTest, SwitchOffOrdinaryCharacterShowsTheCharacterAlone)
{
    startWith();
    setSwitch(false);
    loadStep(2);
    w->hints.f_hzfj(QStringLiteral("林"));  // rows shown before
    fake.messages->requests.clear();

    moveTo(3);  // 森

    EXPECT_TRUE(reminders().isEmpty());
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("森"));
    EXPECT_FALSE(w->st_step1->Visible());
    EXPECT_FALSE(w->st_fj1->Visible());
}

TEST_F(FocusTest, SwitchOnShowsDecompositionFirstThenRemindsWithTwoLineFeeds)
{
    startWith();
    setSwitch(true);
    loadStep(2);
    QString panelWhileBoxOpen;
    fake.messages->onShow = [&](const pf::MessageRequest& request) {
        if (request.title == kTitle)
            panelWhileBoxOpen = w->st_hz1->Text() + w->st_fj1->Text() + (rowsShown() ? "+" : "-");
    };
    fake.messages->requests.clear();

    moveTo(2);

    ASSERT_EQ(reminders(), QStringList{kLead + QStringLiteral("\n\n林(lin2)\n双木")});
    EXPECT_EQ(panelWhileBoxOpen, QStringLiteral("林木+"));
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
    EXPECT_TRUE(rowsShown());
}

TEST_F(FocusTest, SwitchOnOrdinaryCharacterShowsItsDecompositionWithoutBox)
{
    startWith();
    setSwitch(true);
    loadStep(2);
    fake.messages->requests.clear();

    moveTo(3);  // 森: 木,木;木

    EXPECT_TRUE(reminders().isEmpty());
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("森"));
    EXPECT_TRUE(rowsShown());
    EXPECT_EQ(w->st_fj1->Text(), QStringLiteral("木"));
}

TEST_F(FocusTest, EmptyKeyCharactersTextNeverReminds)
{
    startWith();
    setSwitch(false);
    loadStep(2);
    w->text.key_tips = QString();
    fake.messages->requests.clear();

    moveTo(2);

    EXPECT_TRUE(reminders().isEmpty());
    EXPECT_FALSE(rowsShown());
}

class EmptyCellTest : public FocusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptyCellTest, EmptyCellIsNeverAKeyCharacter)
{
    startWith();
    setSwitch(GetParam());
    loadStep(2);  // three characters: cell 4 is empty
    fake.messages->requests.clear();

    moveTo(4);

    EXPECT_TRUE(reminders().isEmpty());
    EXPECT_EQ(w->st_hz1->Text(), QString());
}

INSTANTIATE_TEST_SUITE_P(SwitchOffOn, EmptyCellTest, ::testing::Bool(), test_names::offOn);

class StarTest : public FocusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StarTest, PracticeCharacterStarIsShownAsItself)
{
    startWith(QStringLiteral("木*林"));
    setSwitch(GetParam());
    loadStep(2);
    w->text.key_tips += QStringLiteral("*");  // even as a key character
    fake.messages->requests.clear();

    moveTo(2);
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("*"));
    EXPECT_EQ(reminders().size(), 1);

    // The grid's getfocus and F1 keep it too.
    focusAwayAndBack();
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("*"));
    pressKey(Qt::Key_F1);
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("*"));
}

INSTANTIATE_TEST_SUITE_P(SwitchOffOn, StarTest, ::testing::Bool(), test_names::offOn);

class CellAfterLastTest : public FocusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CellAfterLastTest, CellAfterTheLastLeavesThePanelAlone)
{
    startWith();
    setSwitch(GetParam());
    loadStep(2);
    w->hints.f_hzfj(QStringLiteral("明"));
    const bool rowsBefore = rowsShown();
    w->grid.ll_colname = 21;
    w->grid.ls_colname = QStringLiteral("as_code21");
    fake.messages->requests.clear();

    w->hints.itemfocuschanged(1, QStringLiteral("as_code1"));
    if (GetParam())
        w->hints.getfocus();

    EXPECT_TRUE(reminders().isEmpty());
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("明"));
    EXPECT_EQ(rowsShown(), rowsBefore);
}

INSTANTIATE_TEST_SUITE_P(SwitchOffOn, CellAfterLastTest, ::testing::Bool(), test_names::offOn);

TEST_F(FocusTest, GetFocusWithSwitchOffKeepsTheCharacterAndHidesTheRows)
{
    startWith();
    setSwitch(false);
    loadStep(2);
    w->hints.f_hzfj(QStringLiteral("明"));
    ASSERT_TRUE(rowsShown());

    focusAwayAndBack();

    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("明"));
    EXPECT_FALSE(rowsShown());
}

TEST_F(FocusTest, GetFocusWithSwitchOnShowsTheCurrentCell)
{
    startWith();
    setSwitch(true);
    loadStep(2);
    moveTo(3);  // 森
    w->hints.f_hzfj(QStringLiteral("明"), Hints::CharacterAlone);

    focusAwayAndBack();

    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("森"));
    EXPECT_TRUE(rowsShown());
    EXPECT_TRUE(reminders().isEmpty());
}

// Enabled once the Backspace key writes the reopened cell's remark.
TEST_F(FocusTest, BackspaceRefreshesTheRemarkOfTheReopenedCell)
{
    startWith();
    setSwitch(false);
    loadStep(2);
    w->text.key_tips.clear();
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);  // cell 3: 森
    ASSERT_EQ(w->grid.ll_colname, 3);
    w->st_fjsm->SetText(QStringLiteral("stale remark"));

    pressKey(Qt::Key_Backspace);  // back to 林

    ASSERT_EQ(w->grid.ll_colname, 2);
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
    EXPECT_EQ(w->st_py->Text(), QStringLiteral("lin2"));
    EXPECT_EQ(w->st_fjsm->Text(), QStringLiteral("双木"));
}

// A text whose second page starts with the key character 林.
QString twoPages()
{
    return QString(20, QChar(u'木')) + QStringLiteral("林森");
}

class PageTurnTest : public FocusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PageTurnTest, PageTurnRemindsOnceOfTheNewPagesFirstCharacter)
{
    startWith(twoPages());
    setSwitch(GetParam());
    loadStep(2);
    moveTo(20);
    fake.messages->requests.clear();

    pressKey(Qt::Key_Return);  // empty cell 20: the page turns

    ASSERT_EQ(w->text.ll_pageno, 2);
    ASSERT_EQ(w->grid.ll_colname, 1);
    const QString breaks = GetParam() ? QStringLiteral("\n\n") : QStringLiteral("\n");
    EXPECT_EQ(reminders(), QStringList{kLead + breaks + QStringLiteral("林(lin2)\n双木")});
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
    EXPECT_TRUE(rowsShown());

    // A later arrival in a key character's cell reminds again.
    fake.messages->requests.clear();
    moveTo(2);
    moveTo(1);
    EXPECT_EQ(reminders().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(SwitchOffOn, PageTurnTest, ::testing::Bool(), test_names::offOn);

TEST_F(FocusTest, SwitchOnFocusEventDuringPageTurnShowsTheNewPagesFirstCharacter)
{
    startWith(twoPages());
    setSwitch(true);
    loadStep(2);
    // The moment of a page turn: the state names cell 20, the text position
    // already points at the new page, and the rebuilt row is still empty.
    w->grid.ll_colname = 20;
    w->grid.ls_colname = QStringLiteral("as_code20");
    w->text.ll_pagenum = 21;
    w->dw_1->SetItem(1, QStringLiteral("as_chinese20"), QString());
    fake.messages->requests.clear();

    w->hints.itemfocuschanged(1, QStringLiteral("as_code20"));
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("林"));
    EXPECT_EQ(reminders().size(), 1);

    // With the switch off the cell is used as read: no character for a moment.
    setSwitch(false);
    w->hints.itemfocuschanged(1, QStringLiteral("as_code20"));
    EXPECT_EQ(w->st_hz1->Text(), QString());
    EXPECT_FALSE(rowsShown());
}

}  // namespace
