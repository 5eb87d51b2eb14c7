/*
 * Drives the grid with input-method commits, Backspace and typed codes mixed in the same cells,
 * then reads back cell contents, open cell and running counts.
 */
#include "gui/typing_support.h"

namespace {
const QString kText = QStringLiteral("一二三十中文好女子");
using Probe = TypingWindowTest;

TEST_F(Probe, BlockIntoCellOne)
{
    showText(kText);
    commitInputMethod(QStringLiteral("一二"));
    processEvents();
    EXPECT_EQ(cell("as_code1"), QStringLiteral("一"));
    EXPECT_EQ(cell("as_code2"), QStringLiteral("二"));
    EXPECT_EQ(cell("as_code3"), QStringLiteral(""));
    EXPECT_EQ(w->dw_1->GetText(), QString());
    EXPECT_EQ(w->grid.ll_colname, 3);
    EXPECT_EQ(w->grid.ll_hznum, 2);
    // A target character entered directly takes one off this count, so two give -2.
    EXPECT_EQ(w->grid.ll_truenum, -2);
    // Reopens cell 2 with its character kept and undoes its counting: 2 to 1, -2 to -1.
    play("{Back}");
    EXPECT_EQ(w->grid.ll_colname, 2);
    EXPECT_EQ(w->grid.ll_hznum, 1);
    EXPECT_EQ(w->grid.ll_truenum, -1);
    EXPECT_EQ(cell("as_code2"), QStringLiteral("二"));
    // type a code after block
    play("{Back}");  // deletes 二 in editor
    EXPECT_EQ(cell("as_code2"), QStringLiteral(""));
    play("ab{Space}");
    EXPECT_EQ(cell("as_code2"), QStringLiteral("二"));
    EXPECT_EQ(cell("as_hz2"), QStringLiteral("ab"));
    EXPECT_EQ(w->grid.ll_hznum, 2);
    // A right code adds one: -1 + 1 = 0.
    EXPECT_EQ(w->grid.ll_truenum, 0);
}

TEST_F(Probe, BlockThenCodeInSameCell)
{
    showText(kText);
    // Leaves an uncommitted key in the editor before the commit arrives.
    play("a");
    commitInputMethod(QStringLiteral("一"));
    processEvents();
    EXPECT_EQ(cell("as_code1"), QStringLiteral("<x>"));
    EXPECT_EQ(w->grid.ll_colname, 1);
}

TEST_F(Probe, EndOfTextByDigit)
{
    showText(QStringLiteral("一二"));
    play("a1");
    play("ab1");
    EXPECT_EQ(w->text.ls_string, QStringLiteral("<x>"));
    EXPECT_EQ(w->grid.ll_colname, 1);
}
}
