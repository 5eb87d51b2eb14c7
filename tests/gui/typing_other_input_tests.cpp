// Text typed with another input method: committed into the open cell of the
// real grid, it is spread over the following cells, one character each,
// every cell checked, and it turns the page or ends the text.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QDir>

namespace {

// 23 characters: the second page holds three.
const QString kText = QStringLiteral("木，林森人从众口日月明好女子文中一二三十干木林");

constexpr const char* kBlue = "16711680";
constexpr const char* kRed = "255";
constexpr const char* kBlack = "0";

class OtherInputTest : public PracticeWindowTest {
protected:
    void startWith(const QString& stepTwo)
    {
        folder.writeSmallData();
        folder.writeGb("step/st2.txt", stepTwo);
        start();
        ASSERT_NE(w, nullptr);
        loadStep(2);
        ASSERT_EQ(w->text.ll_flen, stepTwo.size());
    }
};

struct CellCase {
    const char* name;
    const char* typed;      // committed into cell 2, whose target is "，"
    const char* colour;     // of both columns of cell 2
    long rightChange;       // of the correct count
};

class OneCharacterTest : public OtherInputTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(OneCharacterTest, CharacterIsPlacedCheckedAndTheNextCellOpens)
{
    startWith(kText);
    moveTo(2);
    const QString typed = QString::fromUtf8(GetParam().typed);

    commitInputMethod(typed);

    EXPECT_EQ(cell("as_code", 2), typed);
    EXPECT_EQ(cell("as_hz", 2), QString());
    EXPECT_EQ(colour("as_code", 2), QLatin1String(GetParam().colour));
    EXPECT_EQ(colour("as_hz", 2), QLatin1String(GetParam().colour));
    EXPECT_EQ(w->grid.ll_hznum, 1);
    EXPECT_EQ(w->grid.ll_truenum, GetParam().rightChange);
    EXPECT_EQ(w->grid.ll_colname, 3);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code3"));
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code3"));
    EXPECT_EQ(w->dw_1->TabOrder(QStringLiteral("as_code3")), 10);
}

INSTANTIATE_TEST_SUITE_P(Table, OneCharacterTest,
                         ::testing::Values(CellCase{"TheTargetItself", "，", kBlue, -1},
                                           CellCase{"ItsAsciiPair", ",", kBlack, 1},
                                           CellCase{"AnotherCharacter", "林", kRed, 0},
                                           CellCase{"ACapitalIsNoCode", "A", kRed, 0},
                                           CellCase{"NorIsADigit", "7", kRed, 0}),
                         test_names::ByName{});

TEST_F(OtherInputTest, CodeIsLeftInTheCell)
{
    startWith(kText);
    moveTo(2);

    commitInputMethod(QStringLiteral("abc"));

    EXPECT_EQ(cell("as_code", 2), QStringLiteral("abc"));
    EXPECT_EQ(w->grid.ll_hznum, 0);
    EXPECT_EQ(w->grid.ll_colname, 2);
}

TEST_F(OtherInputTest, BlankMarkAndEmptyEntriesDoNothing)
{
    startWith(kText);
    moveTo(2);
    // A blank (which the cell then wipes) and the mark, as an input method
    // commits them.
    for (const QString& data : {QStringLiteral(" "), QStringLiteral("\uFF0D")}) {
        commitInputMethod(data);
        EXPECT_EQ(w->grid.ll_hznum, 0) << qPrintable(data);
        EXPECT_EQ(w->grid.ll_colname, 2);
        EXPECT_EQ(colour("as_code", 2), colour("as_code", 5));
    }
    // An empty or no value: no commit brings it, the handler takes it all the same.
    for (const QString& data : {QStringLiteral(""), QString()}) {
        EXPECT_EQ(w->grid.itemchanged(1, QStringLiteral("as_code2"), data), 0);
        EXPECT_EQ(w->grid.ll_hznum, 0);
        EXPECT_EQ(w->grid.ll_colname, 2);
        EXPECT_EQ(colour("as_code", 2), colour("as_code", 5));
    }
}

TEST_F(OtherInputTest, BlockIntoCellNineteenFillsNineteenAndTwentyAndTurnsThePage)
{
    startWith(kText);
    moveTo(19);
    w->dw_filter->SetVisible(true);

    commitInputMethod(QStringLiteral("三十干"));  // the third character is dropped

    EXPECT_EQ(w->grid.ll_hznum, 2);
    EXPECT_EQ(w->grid.ll_truenum, -2);
    EXPECT_EQ(colour("as_code", 19), QLatin1String(kBlue));
    EXPECT_EQ(colour("as_code", 20), QLatin1String(kBlue));
    // The page went into the history list and the next one is shown empty.
    EXPECT_EQ(w->dw_2->RowCount(), 6);
    EXPECT_EQ(w->text.ll_pageno, 2);
    EXPECT_EQ(w->text.ll_pagenum, 21);
    EXPECT_EQ(w->grid.ll_colname, 1);
    EXPECT_EQ(w->grid.ls_colname, QStringLiteral("as_code1"));
    EXPECT_EQ(w->dw_1->GetColumnName(), QStringLiteral("as_code1"));
    EXPECT_EQ(cell("as_chinese", 1), QStringLiteral("干"));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("as_code1")).value_or(QString()), QString());
    EXPECT_EQ(w->dw_1->GetText(), QString());
    EXPECT_FALSE(w->dw_filter->isVisible());

    // Typing goes on in cell 1 of the new page.
    commitInputMethod(QStringLiteral("干"));
    EXPECT_EQ(cell("as_code", 1), QStringLiteral("干"));
    EXPECT_EQ(w->grid.ll_colname, 2);
}

TEST_F(OtherInputTest, BlockThatFillsCellsEighteenToTwentyExactlyTurnsThePage)
{
    startWith(kText);
    moveTo(18);

    commitInputMethod(QStringLiteral("二三十"));

    EXPECT_EQ(w->grid.ll_hznum, 3);
    EXPECT_EQ(w->text.ll_pageno, 2);
    EXPECT_EQ(w->grid.ll_colname, 1);
}

TEST_F(OtherInputTest, BlockReachingTheEndOfTheTextGoesOnToTheNextStepWithoutRecord)
{
    startWith(QStringLiteral("木林森"));
    const QString stepTwo = w->ddlb_1->Text();
    moveTo(1);

    commitInputMethod(QStringLiteral("木林森人"));

    const QStringList texts = fake.messages->texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().startsWith(stepTwo + QStringLiteral("练习结束!\n\n下一步"))) << qPrintable(texts.last());
    EXPECT_EQ(w->ddlb_1->Text(), w->ddlb_1->Text(3));
    EXPECT_EQ(w->text.ls_string, QStringLiteral("人从众"));
    EXPECT_EQ(w->grid.ll_colname, 1);
    // The keystroke that carried the text starts the next text's clock.
    EXPECT_EQ(w->text.ls_time, QStringLiteral("1"));
    EXPECT_EQ(w->text.l_time, 0);
    EXPECT_TRUE(QDir(folder.file("history")).entryList(QDir::Files).isEmpty());
}

TEST_F(OtherInputTest, LastCharacterEndsTheTextAfterPagesWereSkipped)
{
    startWith(kText);
    click(w->pb_2);  // straight to page 2: the count stays below the length
    ASSERT_EQ(w->text.ll_pageno, 2);
    moveTo(1);

    commitInputMethod(QStringLiteral("干木林"));

    EXPECT_EQ(w->ddlb_1->Text(), w->ddlb_1->Text(3));
    EXPECT_EQ(w->text.ll_pageno, 1);
}

}  // namespace
