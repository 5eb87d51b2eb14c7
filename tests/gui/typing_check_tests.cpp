// Checking a cell: colours and counters for right, wrong and self-typed
// characters, and the 18 punctuation pairs.

#include "gui/typing_support.h"

namespace {

struct CheckCase {
    const char* target;
    const char* entered;  // small field; nullptr for no value
    const char* typed;    // entry cell; nullptr for no value
    const char* colour;
    int rightChange;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.target << " / " << (c.entered ? c.entered : "<null>") << " / " << (c.typed ? c.typed : "<null>");
}

class TypingCheck : public TypingWindowTest, public ::testing::WithParamInterface<CheckCase> {};

pf::Value valueOf(const char* text)
{
    return text ? pf::Value(QString::fromUtf8(text)) : std::nullopt;
}

TEST_P(TypingCheck, ColoursAndCounts)
{
    const CheckCase& c = GetParam();
    showText(QStringLiteral("一二三"));
    w->dw_1->SetItem(1, u"as_chinese5", QString::fromUtf8(c.target));
    w->dw_1->SetItem(1, u"as_hz5", valueOf(c.entered));
    w->dw_1->SetItem(1, u"as_code5", valueOf(c.typed));
    w->grid.ll_colname = 5;
    w->grid.ll_truenum = 3;
    w->grid.ll_hznum = 4;

    EXPECT_EQ(w->grid.wf_check(), 1);
    EXPECT_EQ(w->dw_1->Describe("as_code5.Color"), QString::fromUtf8(c.colour));
    EXPECT_EQ(w->dw_1->Describe("as_hz5.Color"), QString::fromUtf8(c.colour));
    EXPECT_EQ(w->grid.ll_truenum, 3 + c.rightChange);
    EXPECT_EQ(w->grid.ll_hznum, 5);
    // The check compares; it never rewrites a cell.
    EXPECT_EQ(w->dw_1->GetItemString(1, u"as_hz5"), valueOf(c.entered));
}

const CheckCase kChecks[] = {
    {"木", "木", "c", "0", 1},
    {"木", "林", "cc", "255", 0},
    {"木", "", "ccc", "255", 0},
    {"木", nullptr, "ccc", "255", 0},
    {"木", "木", "木", "16711680", -1},     // the character itself was typed
    {"木", "木", nullptr, "0", 1},          // no entry cell value never makes blue
    {"", "", "－", "0", 1},
    {"", "", "", "16711680", -1},
    {"，", ",", ",", "0", 1},
    {"，", "，", "，", "16711680", -1},
    {",", "，", "，", "0", 1},
    {"。", ".", ".", "0", 1},
    {"！", "!", "!", "0", 1},
    {"？", "?", "?", "0", 1},
    {"：", ":", ":", "0", 1},
    {"；", ";", ";", "0", 1},
    {"（", "(", "(", "0", 1},
    {"）", ")", ")", "0", 1},
    {"…", "^", "^", "0", 1},
    {"《", "<", "<", "0", 1},
    {"》", ">", ">", "0", 1},
    {"“", "\"", "\"", "0", 1},
    {"”", "\"", "\"", "0", 1},
    {"‘", "'", "'", "0", 1},
    {"’", "'", "'", "0", 1},
    {"—", "_", "_", "0", 1},
    {"、", "\\", "\\", "0", 1},
    {"、", "/", "/", "0", 1},
    {"\"", "”", "”", "0", 1},
    {"。", ",", ",", "255", 0},             // a pair only with its own mark
    {"木", "m", "m", "255", 0},             // no letter case folding
};

INSTANTIATE_TEST_SUITE_P(Typing, TypingCheck, ::testing::ValuesIn(kChecks));

}  // namespace
