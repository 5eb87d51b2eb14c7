// The typing grid driven by real key events: candidates by Space and by
// number, the entry guard, Enter, Backspace, Tab and Esc, the pop-up, the
// clock start and the page turn at cell 20.

#include "gui/typing_support.h"

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWindow>
#include <QWheelEvent>

namespace {

const QString kText = QStringLiteral("一二三十中文好女子");  // shorter than a page

struct KeyScenario {
    const char* name;
    const char* script;
    const char* entry1;       // as_code1 afterwards ("<null>" for no value)
    const char* small1;       // as_hz1 afterwards
    const char* colour1;      // colour of cell 1, "" when it must not have been checked
    long typed;               // ll_hznum
    long right;               // ll_truenum
    const char* column;       // current column
    bool popupVisible;
};

void PrintTo(const KeyScenario& s, std::ostream* os) { *os << s.name; }

class TypingKeyScenario : public TypingWindowTest, public ::testing::WithParamInterface<KeyScenario> {};

TEST_P(TypingKeyScenario, LeavesCellColourAndCounters)
{
    const KeyScenario& s = GetParam();
    showText(kText);
    const QString designColour = colour(1);
    play(QString::fromUtf8(s.script));

    EXPECT_EQ(cell("as_code1"), QString::fromUtf8(s.entry1));
    EXPECT_EQ(cell("as_hz1"), QString::fromUtf8(s.small1));
    if (*s.colour1) {
        EXPECT_EQ(colour(1), QString::fromUtf8(s.colour1));
        EXPECT_EQ(smallFieldColour(1), QString::fromUtf8(s.colour1));
    } else {
        EXPECT_EQ(colour(1), designColour);
    }
    EXPECT_EQ(w->grid.ll_hznum, s.typed);
    EXPECT_EQ(w->grid.ll_truenum, s.right);
    EXPECT_EQ(w->dw_1->GetColumnName(), QString::fromUtf8(s.column));
    EXPECT_EQ(w->grid.ls_colname, QString::fromUtf8(s.column));
    EXPECT_EQ(w->dw_filter->Visible(), s.popupVisible);
}

// Code table: 一 a, 二 ab, 三 abc; so "a" lists 一 二 三 in code order.
const KeyScenario kKeyScenarios[] = {
    {"SpaceTakesFirstCandidate", "a{Space}", "一", "a", "0", 1, 1, "as_code2", false},
    {"SpaceTakesWrongCandidate", "ab{Space}", "二", "ab", "255", 1, 0, "as_code2", false},
    {"SpaceInEmptyCellDoesNothing", "{Space}", "", "<null>", "", 0, 0, "as_code1", false},
    {"DigitOneKeepsCodeWithoutDigit", "a1", "一", "a", "0", 1, 1, "as_code2", false},
    {"DigitTwoTakesSecondRow", "a2", "二", "a2", "255", 1, 0, "as_code2", false},
    {"DigitBeyondListTakesNothing", "a9", "", "a9", "255", 1, 0, "as_code2", false},
    {"DigitZeroTakesNothing", "a0", "", "a0", "255", 1, 0, "as_code2", false},
    {"SevenCharactersStay", "abcdefg", "abcdefg", "<null>", "", 0, 0, "as_code1", true},
    {"EighthCharacterWipesCell", "abcdefgh", "", "<null>", "", 0, 0, "as_code1", true},
    {"LeadingSpaceIsWiped", " ", "", "<null>", "", 0, 0, "as_code1", false},
    {"EnterWithoutCommitShowsOwnCode", "abc{Enter}", "<null>", "abc", "255", 1, 0, "as_code2", false},
    {"EnterInEmptyCellMarksPassed", "{Enter}", "—", "", "255", 1, 0, "as_code2", false},
    {"BackspaceTakesBackRightCell", "a{Space}{Back}", "一", "", "0", 0, 0, "as_code1", false},
    {"BackspaceTakesBackWrongCell", "ab{Space}{Back}", "二", "", "255", 0, 0, "as_code1", false},
    {"BackspaceInCodeDeletesLetter", "ab{Back}", "a", "<null>", "", 0, 0, "as_code1", true},
    {"BackspaceInFirstCellHidesPopup", "a{Back}{Back}", "", "<null>", "", 0, 0, "as_code1", false},
    {"TabKeepsCell", "a{Tab}", "a", "<null>", "", 0, 0, "as_code1", true},
    {"EscHidesPopup", "ab{Esc}", "ab", "<null>", "", 0, 0, "as_code1", false},
    // A digit alone is no code and no choice: it is a character of its own.
    {"DigitAloneIsACharacter", "3", "3", "", "255", 1, 0, "as_code2", false},
};

INSTANTIATE_TEST_SUITE_P(Typing, TypingKeyScenario, ::testing::ValuesIn(kKeyScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

using TypingKeys = TypingWindowTest;

TEST_F(TypingKeys, PopupListsLiteralPrefixInCodeOrder)
{
    showText(kText);
    play("a");
    ASSERT_TRUE(w->dw_filter->Visible());
    ASSERT_EQ(w->dw_filter->RowCount(), 3);
    EXPECT_EQ(w->dw_filter->GetItemString(1, u"hz"), QStringLiteral("一"));
    EXPECT_EQ(w->dw_filter->GetItemString(2, u"hz"), QStringLiteral("二"));
    EXPECT_EQ(w->dw_filter->GetItemString(3, u"hz"), QStringLiteral("三"));

    // Only base-edition rows: "e" lists 口 (e, flag 1) and 中 (ej), not 中 (e, flag 2).
    play("{Back}{Back}e");
    ASSERT_EQ(w->dw_filter->RowCount(), 2);
    EXPECT_EQ(w->dw_filter->GetItemString(1, u"hz"), QStringLiteral("口"));
    EXPECT_EQ(w->dw_filter->GetItemString(2, u"hz"), QStringLiteral("中"));
}

TEST_F(TypingKeys, TypedWildcardsAndQuotesMatchOnlyThemselves)
{
    showText(kText);
    for (const char* typed : {"a%", "a_", "a'", "a\"", "a~"}) {
        SCOPED_TRACE(typed);
        play(typed);
        EXPECT_TRUE(w->dw_filter->Visible());
        EXPECT_EQ(w->dw_filter->RowCount(), 0);
        play("{Back}{Back}");
    }
}

TEST_F(TypingKeys, TrailingBlankIsIgnoredByChoiceButNotByFilter)
{
    showText(kText);
    play("a");
    ASSERT_EQ(w->dw_filter->RowCount(), 3);
    // The Space key commits; a blank comes after the letter only from an
    // input method.
    commitInputMethod(QStringLiteral(" "));
    ASSERT_EQ(cell("as_code1"), QStringLiteral("a "));
    EXPECT_EQ(w->dw_filter->RowCount(), 0);
}

TEST_F(TypingKeys, PopupSitsUnderTheCell)
{
    showText(QStringLiteral("一二三十中文好女子一二三十中文好女子一二三十中文好女子"));
    struct Place { int cell; int x; int y; };
    for (const Place p : {Place{1, 59, 1018}, Place{7, 1555, 1018}, Place{10, 2295, 1018},
                          Place{11, 59, 1462}, Place{17, 1555, 1462}}) {
        SCOPED_TRACE(p.cell);
        while (w->grid.ll_colname < p.cell)
            play("{Enter}");
        play("a");
        EXPECT_EQ(w->dw_filter->X(), p.x);
        EXPECT_EQ(w->dw_filter->Y(), p.y);
        play("{Back}");
    }
}

TEST_F(TypingKeys, NumberChoiceWorksAfterAFailedChoice)
{
    // A page the text does not fill leaves no cell-20 character, and a digit
    // naming no row leaves no candidate: neither blocks the next choice.
    showText(kText);
    EXPECT_TRUE(w->grid.ls_hz.isEmpty());
    play("a9");
    ASSERT_EQ(w->grid.ll_colname, 2);
    play("a2");
    EXPECT_EQ(cell("as_code2"), QStringLiteral("二"));
    EXPECT_EQ(cell("as_hz2"), QStringLiteral("a2"));
    EXPECT_EQ(colour(2), QStringLiteral("0"));
    EXPECT_EQ(w->grid.ll_colname, 3);
}

TEST_F(TypingKeys, SyntheticEnterArrivesAfterTheHandler)
{
    showText(kText);
    fake.keyboard->forwardToReal = false;
    play("a");
    play("{Space}");
    EXPECT_EQ(fake.keyboard->enterCount, 1);
    // The candidate is taken, the cell is not yet checked.
    EXPECT_EQ(cell("as_hz1"), QStringLiteral("一"));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    play("{Enter}");
    EXPECT_EQ(w->grid.ll_hznum, 1);
    EXPECT_EQ(cell("as_code1"), QStringLiteral("一"));
}

TEST_F(TypingKeys, GoingBackKeepsAccuracyWithinTheChecks)
{
    showText(kText);
    // The reopened cell still shows its character: a Backspace deletes it.
    play("a{Space}{Back}{Back}a{Space}{Back}{Back}a{Space}");
    EXPECT_EQ(w->grid.ll_hznum, 1);
    EXPECT_EQ(w->grid.ll_truenum, 1);
    timer()->tick();
    EXPECT_EQ(w->st_true->Text(), QStringLiteral("100.00%"));
}

TEST_F(TypingKeys, GoingBackReopensPreviousCellOnly)
{
    showText(kText);
    play("a{Space}ab{Space}");
    ASSERT_EQ(w->grid.ll_colname, 3);
    play("{Back}");
    EXPECT_EQ(w->grid.ll_colname, 2);
    EXPECT_EQ(w->dw_1->TabOrder("as_code3"), 0);
    EXPECT_EQ(w->dw_1->TabOrder("as_code2"), 10);
    EXPECT_EQ(cell("as_code2"), QStringLiteral("二"));  // produced character stays
    EXPECT_EQ(cell("as_hz2"), QString());
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("二"));
    EXPECT_EQ(w->st_py->Text(), QStringLiteral("er4"));
    EXPECT_EQ(w->grid.ll_hznum, 1);
    EXPECT_EQ(w->grid.ll_truenum, 1);
}

TEST_F(TypingKeys, SmallFieldShowsTheCellsOwnEntry)
{
    showText(kText);
    play("a{Space}{Enter}abc{Enter}");
    EXPECT_EQ(cell("as_hz1"), QStringLiteral("a"));
    EXPECT_EQ(cell("as_hz2"), QString());       // confirmed empty: no earlier code
    EXPECT_EQ(cell("as_code2"), QStringLiteral("—"));
    EXPECT_EQ(cell("as_hz3"), QStringLiteral("abc"));
}

TEST_F(TypingKeys, CommitHintsTheNextCell)
{
    showText(kText);
    play("a");
    play("{Space}");
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("二"));
    EXPECT_EQ(w->st_py->Text(), QStringLiteral("er4"));
}

TEST_F(TypingKeys, FirstKeystrokeStartsTheClockAndResumesAPause)
{
    // 33 seconds of the text shown at start on the clock, then a text loaded.
    play("a");
    timer()->tick(33);
    showText(kText);
    ASSERT_EQ(w->text.l_time, 33);
    play(" ");  // wiped, but the clock starts
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_EQ(w->text.l_time, 0);
    ASSERT_NE(timer(), nullptr);
    EXPECT_TRUE(timer()->isRunning());

    timer()->tick(3);
    click(w->cb_5);  // paused
    ASSERT_EQ(w->text.ls_time, QStringLiteral("2"));
    ASSERT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
    play("a");
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_EQ(w->text.l_time, 3);
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("暂停"));
    EXPECT_TRUE(timer()->isRunning());
}

TEST_F(TypingKeys, StartFromLoadedTextLeavesPauseCaption)
{
    // Started and paused with the button, then a text loaded: the caption
    // stays 继续.
    click(w->cb_5);
    click(w->cb_5);
    showText(kText);
    ASSERT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
    play("a");
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_EQ(w->cb_5->Text(), QStringLiteral("继续"));
}

TEST_F(TypingKeys, MouseWheelIsSwallowed)
{
    showText(kText);
    play("ab");
    // Rows below the one the learner types in, so that a wheel the grid
    // took would scroll it.
    for (int i = 0; i < 9; ++i)
        w->dw_1->InsertRow(0);
    processEvents();
    ASSERT_EQ(w->dw_1->FirstRowOnPage(), 1);

    // The wheel turned over the open cell, three notches down, as the window
    // system hands it to the window.
    const QPointF at = w->dw_1->mapTo(w, QPointF(w->dw_1->cellRect(1, QStringLiteral("as_code1")).center()));
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(w->windowHandle(), &wheel);
        processEvents();
    }

    EXPECT_EQ(w->dw_1->FirstRowOnPage(), 1);
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code1"));
    EXPECT_EQ(cell("as_code1"), QStringLiteral("ab"));
    EXPECT_TRUE(w->dw_filter->Visible());
}

TEST_F(TypingKeys, PageTurnsAtCellTwenty)
{
    const QString text = QStringLiteral("一二三十中文好女子一二三十中文好女子一二三十中文好女子");  // 27
    showText(text);
    for (int i = 0; i < 19; ++i)
        play("{Enter}");
    ASSERT_EQ(w->grid.ll_colname, 20);
    play("{Enter}");  // empty cell 20: no mark, the page turns
    EXPECT_EQ(w->dw_2->RowCount(), 6);
    EXPECT_EQ(w->grid.ll_hznum, 20);
    EXPECT_EQ(w->text.ll_pagenum, 21);
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(cell("as_chinese1"), text.mid(20, 1));
    // An Enter at once marks cell 1 of the new page and opens cell 2.
    play("{Enter}");
    EXPECT_EQ(cell("as_code1"), QStringLiteral("—"));
    EXPECT_EQ(w->grid.ll_colname, 2);
}

struct ModifiedKey {
    const char* name;
    const char* before;   // script that leads to the key
    int key;
    Qt::KeyboardModifiers modifiers;
    long cellAfter;
    long typedAfter;
};

void PrintTo(const ModifiedKey& k, std::ostream* os) { *os << k.name; }

class TypingModifiedKey : public TypingWindowTest, public ::testing::WithParamInterface<ModifiedKey> {};

// The key handler looks at the key alone: Shift, Ctrl and Alt change nothing.
TEST_P(TypingModifiedKey, ActsAsTheKeyAlone)
{
    const ModifiedKey& k = GetParam();
    showText(kText);
    play(QString::fromUtf8(k.before));
    pressKey(k.key, k.modifiers);
    EXPECT_EQ(w->grid.ll_colname, k.cellAfter);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code%1").arg(k.cellAfter));
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code%1").arg(k.cellAfter));
    EXPECT_EQ(w->grid.ll_hznum, k.typedAfter);
}

const ModifiedKey kModifiedKeys[] = {
    {"CtrlEnterCommits", "a", Qt::Key_Return, Qt::ControlModifier, 2, 1},
    {"ShiftEnterCommits", "a", Qt::Key_Return, Qt::ShiftModifier, 2, 1},
    {"CtrlBackspaceGoesBack", "a{Space}", Qt::Key_Backspace, Qt::ControlModifier, 1, 0},
    {"ShiftTabKeepsTheCell", "a{Space}", Qt::Key_Backtab, Qt::ShiftModifier, 2, 1},
    {"CtrlTabKeepsTheCell", "a{Space}", Qt::Key_Tab, Qt::ControlModifier, 2, 1},
};

INSTANTIATE_TEST_SUITE_P(Typing, TypingModifiedKey, ::testing::ValuesIn(kModifiedKeys),
                         [](const auto& info) { return std::string(info.param.name); });

struct CommitHint {
    const char* name;
    QString text;
    long cell;            // the cell committed by Space
    const char* hz1;      // st_hz1 afterwards ("旧" as set before)
    const char* py;
};

void PrintTo(const CommitHint& c, std::ostream* os) { *os << c.name; }

class TypingCommitHint : public TypingWindowTest, public ::testing::WithParamInterface<CommitHint> {};

// What a commit leaves in the hint labels before its Enter moves on.
TEST_P(TypingCommitHint, LeavesTheLabelsForTheNextCell)
{
    const CommitHint& c = GetParam();
    showText(c.text);
    while (w->grid.ll_colname < c.cell)
        play("{Enter}");
    fake.keyboard->forwardToReal = false;  // the commit only, not its Enter
    play("a");
    w->st_hz1->SetText(QStringLiteral("旧"));
    w->st_py->SetText(QStringLiteral("old"));
    w->st_fjsm->SetText(QStringLiteral("old remark"));

    play("{Space}");

    EXPECT_EQ(fake.keyboard->enterCount, 1);
    EXPECT_EQ(w->st_hz1->Text(), QString::fromUtf8(c.hz1));
    EXPECT_EQ(w->st_py->Text(), QString::fromUtf8(c.py));
    if (*c.py == 0) {
        EXPECT_EQ(w->st_fjsm->Text(), QString());
    }
}

const CommitHint kCommitHints[] = {
    // 十 has the remark "/1横竖"
    {"NextCellOnThePage", QStringLiteral("一十"), 1, "十", "shi2"},
    {"CellTwentySearchesNoHint", QStringLiteral("一二三十中文好女子一二三十中文好女子一二一十"), 20, "旧", ""},
    {"NextCellBeyondTheText", QStringLiteral("一二"), 2, "旧", ""},
    // the table has no row for it: no pinyin, no remark
    {"NextCellAQuoteMark", QStringLiteral("一\"'"), 1, "\"", ""},
};

INSTANTIATE_TEST_SUITE_P(Typing, TypingCommitHint, ::testing::ValuesIn(kCommitHints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypingKeys, CommitFillsTheRemarkOfTheNextCell)
{
    showText(QStringLiteral("一十"));
    fake.keyboard->forwardToReal = false;
    play("a{Space}");
    EXPECT_EQ(w->st_fjsm->Text(), QStringLiteral("横竖"));
}

TEST_F(TypingKeys, TypingIntoAReopenedCellReplacesItsCharacter)
{
    showText(kText);
    play("a{Space}ab{Space}{Back}");
    ASSERT_EQ(cell("as_code2"), QStringLiteral("二"));
    // The produced character is replaced by the code, not spread as text.
    play("ab");
    EXPECT_EQ(cell("as_code2"), QStringLiteral("ab"));
    EXPECT_EQ(w->grid.ll_hznum, 1);
    EXPECT_EQ(w->grid.ll_colname, 2);
    play("{Space}");
    EXPECT_EQ(cell("as_code2"), QStringLiteral("二"));
    EXPECT_EQ(w->grid.ll_hznum, 2);
    EXPECT_EQ(w->grid.ll_truenum, 2);  // right again, and counted once
}

TEST_F(TypingKeys, BackspaceNeverLeavesCellOneOfALaterPage)
{
    showText(QStringLiteral("一二三十中文好女子一二三十中文好女子一二三十中文好女子"));
    for (int i = 0; i < 20; ++i)
        play("{Enter}");
    ASSERT_EQ(w->text.ll_pagenum, 21);
    play("a{Back}");
    ASSERT_TRUE(w->dw_filter->Visible());
    play("{Back}");
    EXPECT_FALSE(w->dw_filter->Visible());
    EXPECT_EQ(w->text.ll_pagenum, 21);
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(w->grid.ll_hznum, 20);
}

TEST_F(TypingKeys, KeysOnAnEmptyTextCheckAndOpenNothing)
{
    // The article list's empty entry gives an empty practice text.
    choose(w->ddlb_3, 1);
    ASSERT_EQ(w->ddlb_3->Text(), QString());
    ASSERT_EQ(w->text.ll_flen, 0);
    fake.messages->requests.clear();

    play("{Enter}{Enter}{Space}{Back}{Enter}");

    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->grid.ll_truenum, 0);
    EXPECT_EQ(w->grid.ll_colname, 1);
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code%1").arg(n)), 0) << n;
    EXPECT_EQ(w->dw_1->GetItemString(1, u"as_code1").value_or(QString()), QString());
    EXPECT_TRUE(fake.messages->requests.empty());  // no end of a text
    EXPECT_EQ(w->text.ls_string, QString());
}

// The key handler does nothing at the comma key: the comma is typed into
// the open cell as any other character, with no commit and no move.
TEST_F(TypingKeys, CommaKeyHasNoAction)
{
    showText(kText);
    play("ab{Comma}");
    EXPECT_EQ(cell("as_code1"), QStringLiteral("ab,"));
    EXPECT_EQ(cell("as_hz1"), QStringLiteral("<null>"));
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code1"));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->grid.ll_truenum, 0);
    EXPECT_TRUE(w->dw_filter->Visible());
    EXPECT_EQ(w->dw_filter->RowCount(), 0);  // no code begins with "ab,"
    EXPECT_EQ(fake.keyboard->enterCount, 0);

    // Taken back, the comma leaves the code and its candidates as before.
    play("{Back}");
    EXPECT_EQ(cell("as_code1"), QStringLiteral("ab"));
    EXPECT_GT(w->dw_filter->RowCount(), 0);
}

TEST_F(TypingKeys, LetterTest)
{
    struct Case { QString text; bool code; };
    for (const Case& c : {Case{"abc", true}, Case{"v", true}, Case{"z1", true}, Case{"Abc", false},
                          Case{"1a", false}, Case{" a", false}, Case{"中", false}, Case{"，", false},
                          Case{"", false}, Case{QString(), false}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TypingGrid::wf_letter(c.text) == 1, !c.code);
    }
}

}  // namespace
