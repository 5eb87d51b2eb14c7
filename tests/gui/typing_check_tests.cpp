// Checking a cell: colours and counters for right, wrong and self-typed
// characters, and the 18 punctuation pairs.

#include "gui/typing_support.h"
#include "support/param_names.h"

namespace {

// Each row puts a target, a small-field value and an entry value into cell 5, calls wf_check
// directly without a key event, and reads back two colours and two counters. A small field that
// matches the target gives colour 0 and one that differs gives 255. An entry equal to the target
// gives 16711680, even though the small field matches too. Null and empty stay apart both in the
// cells and in the failure output.
struct CheckCase {
    const char* name;
    const char* target;
    const char* entered;  // small field; nullptr for no value
    const char* typed;    // entry cell; nullptr for no value
    const char* colour;
    int rightChange;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// CheckCase; otherwise a failure shows the raw bytes of the row.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    // The null test comes first because building a std::string from a null pointer is undefined.
    const auto quoted = [](const char* text) { return text ? '"' + std::string(text) + '"' : std::string("null"); };
    *os << c.name << ": " << quoted(c.target) << " / " << quoted(c.entered) << " / " << quoted(c.typed);
}

class TypingCheck : public TypingWindowTest, public ::testing::WithParamInterface<CheckCase> {};

pf::Value valueOf(const char* text)
{
    return text ? pf::Value(QString::fromUtf8(text)) : std::nullopt;
}

TEST_P(TypingCheck, ColoursAndCounts)
{
    const CheckCase& c = GetParam();
    // Three characters leave cell 5 outside the text, so its contents come from the row alone.
    showText(QStringLiteral("一二三"));
    w->dw_1->SetItem(1, u"as_chinese5", QString::fromUtf8(c.target));
    w->dw_1->SetItem(1, u"as_hz5", valueOf(c.entered));
    w->dw_1->SetItem(1, u"as_code5", valueOf(c.typed));
    w->grid.ll_colname = 5;
    // Starting at 3 lets this counter fall as well as rise: a match ends at 4, a mismatch at 3, a
    // self-typed character at 2.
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

// For the target ， the entry "," gives colour 0 and 3 + 1 = 4 right, while ， itself gives 16711680
// and 3 - 1 = 2.
const CheckCase kChecks[] = {
    {"RightCharacter", "木", "木", "c", "0", 1},
    {"WrongCharacter", "木", "林", "cc", "255", 0},
    {"EmptySmallField", "木", "", "ccc", "255", 0},
    {"NullSmallField", "木", nullptr, "ccc", "255", 0},
    {"CharacterTypedItself", "木", "木", "木", "16711680", -1},     // the character itself was typed
    {"NullEntryIsNeverBlue", "木", "木", nullptr, "0", 1},          // no entry cell value never makes blue
    {"EmptyTargetMarked", "", "", "－", "0", 1},
    {"EmptyTargetLeftEmpty", "", "", "", "16711680", -1},
    {"FullWidthCommaByComma", "，", ",", ",", "0", 1},
    {"FullWidthCommaTypedItself", "，", "，", "，", "16711680", -1},
    {"CommaByFullWidthComma", ",", "，", "，", "0", 1},
    {"FullStopByDot", "。", ".", ".", "0", 1},
    {"ExclamationMarkByBang", "！", "!", "!", "0", 1},
    {"QuestionMark", "？", "?", "?", "0", 1},
    {"Colon", "：", ":", ":", "0", 1},
    {"Semicolon", "；", ";", ";", "0", 1},
    {"OpeningParenthesis", "（", "(", "(", "0", 1},
    {"ClosingParenthesis", "）", ")", ")", "0", 1},
    {"EllipsisByCaret", "…", "^", "^", "0", 1},
    {"OpeningTitleMark", "《", "<", "<", "0", 1},
    {"ClosingTitleMark", "》", ">", ">", "0", 1},
    {"OpeningDoubleQuote", "“", "\"", "\"", "0", 1},
    {"ClosingDoubleQuote", "”", "\"", "\"", "0", 1},
    {"OpeningSingleQuote", "‘", "'", "'", "0", 1},
    {"ClosingSingleQuote", "’", "'", "'", "0", 1},
    {"DashByUnderscore", "—", "_", "_", "0", 1},
    {"EnumerationCommaByBackslash", "、", "\\", "\\", "0", 1},
    {"EnumerationCommaBySlash", "、", "/", "/", "0", 1},
    {"QuoteByClosingQuote", "\"", "”", "”", "0", 1},
    {"FullStopNotByComma", "。", ",", ",", "255", 0},             // a pair only with its own mark
    {"NoLetterCaseFolding", "木", "m", "m", "255", 0},             // no letter case folding
};

INSTANTIATE_TEST_SUITE_P(Typing, TypingCheck, ::testing::ValuesIn(kChecks), test_names::ByName{});

}  // namespace
