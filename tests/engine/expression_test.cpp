// The expression language, seen through Find on a one-row store: 1 when the
// condition holds, 0 when it does not (false or null), -1 when refused.

#include "platform/engine/datastore.h"
#include "platform/engine/expression.h"
#include "platform/engine/quote.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

namespace {

using pf::DataStore;

// Runs each expression against one fixed row and checks the number that comes back, then tests the
// helpers that quote text, match patterns and order strings. The fixture fills the row anew for
// each test, and tables of cases feed a single parameterized test. Text quoted by the helper is
// also fed back through the parser, while the closing tests call the matcher and the comparison
// with no parser in between.
class OneRow : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.SetDataObject({"a", "nul", "empty", "q", "hz", "code"});
        // The row must exist before SetItem can address it as row 1. Column nul is left unset and
        // stays null, unlike empty, which holds a text of length zero.
        ASSERT_EQ(store.InsertRow(0), 1);
        store.SetItem(1, u"a", QString("abc"));
        store.SetItem(1, u"empty", QString(""));
        store.SetItem(1, u"q", QString("it's \"x\" ~y"));
        store.SetItem(1, u"hz", QString::fromUtf8("中"));
        store.SetItem(1, u"code", QString("khe"));
    }
    long find(const QString& expression) { return store.Find(expression, 1, 1); }
    DataStore store;
};

struct Case {
    const char* expression;
    long expected;
};

// gtest finds this overload by argument-dependent lookup; without it a failing case would print as
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.expression; }

// Each case is named by its expression, spelled out.
struct ByExpression {
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        // gtest wants distinct names within one instantiation, so an expression cannot be listed
        // twice in the same table.
        return test_names::spelled(info.param.expression);
    }
};

// OneRow already derives from Test, so TestWithParam would bring in a second Test base.
class ExpressionCases : public OneRow, public ::testing::WithParamInterface<Case> {};

TEST_P(ExpressionCases, Evaluates)
{
    EXPECT_EQ(find(QString::fromUtf8(GetParam().expression)), GetParam().expected);
}

// A tilde escapes the character after it: 'it~'s "x" ~~y' reads as it's "x" ~y, and the other kind
// of quote needs no escape. In "abc~" the tilde takes the closing quote, so the literal never ends
// and is refused.
INSTANTIATE_TEST_SUITE_P(Literals, ExpressionCases, ::testing::Values(
    Case{"a = 'abc'", 1}, Case{"a = \"abc\"", 1}, Case{"'abc' = a", 1}, Case{"A = 'abc'", 1},
    Case{"a = 'ABC'", 0}, Case{"a = 'abc '", 0},
    Case{"q = 'it~'s \"x\" ~~y'", 1}, Case{"q = \"it's ~\"x~\" ~~y\"", 1},
    Case{"q = \"it's \"x\" ~y\"", -1},
    Case{"a = 'abc", -1}, Case{"a = \"abc~\"", -1}, Case{"a = '", -1},
    Case{"empty = ''", 1}, Case{"empty = \"\"", 1}, Case{"hz = '中'", 1}, Case{"hz = \"中\" and code<>\"\"", 1}),
    ByExpression{});

// Types count as well as syntax: text against a number is refused, and so is len(a) alone, which
// yields no truth value.
INSTANTIATE_TEST_SUITE_P(Refused, ExpressionCases, ::testing::Values(
    Case{"nosuch = 'x'", -1}, Case{"nosuchfn(a) = 1", -1}, Case{"a =", -1}, Case{"(a = 'abc'", -1},
    Case{"a = 'abc')", -1}, Case{"a = 1", -1}, Case{"len(a) = 'x'", -1}, Case{"a", -1},
    Case{"len(a)", -1}, Case{"a = 'x' and", -1}, Case{"a ! 'x'", -1}, Case{"", -1},
    Case{"left(a) = 'a'", -1}, Case{"pos(a, 'b', 1, 2) = 1", -1}, Case{"a like 1", -1}),
    ByExpression{});

// In UTF-16 units U+1F600 begins with 0xD83D, below 0xFF21, so comparing unit by unit would
// reverse that pair.
INSTANTIATE_TEST_SUITE_P(Comparisons, ExpressionCases, ::testing::Values(
    Case{"a <> 'abd'", 1}, Case{"a < 'abd'", 1}, Case{"a > 'ab'", 1}, Case{"a <= 'abc'", 1},
    Case{"a >= 'abd'", 0}, Case{"len(a) < 4", 1}, Case{"len(a) > 3", 0}, Case{"len(a) >= 3.0", 1},
    Case{"len(a) + 1 = 4", 1}, Case{"len(a) * 2 - 1 = 5", 1}, Case{"-len(a) = -3", 1},
    // code point order: U+FF21 (a basic-plane character) sorts before U+1F600
    Case{"'\xEF\xBC\xA1' < '\xF0\x9F\x98\x80'", 1}, Case{"'B' < 'a'", 1}),
    ByExpression{});

// Positions count from 1, and 0 means not found. A start position does not shift the result:
// pos(a, 'c', 3) is 3, not 1.
INSTANTIATE_TEST_SUITE_P(Functions, ExpressionCases, ::testing::Values(
    Case{"len(a) = 3", 1}, Case{"LEN(a) = 3", 1}, Case{"len(empty) = 0", 1}, Case{"len(hz) = 1", 1},
    Case{"len('\xF0\xA0\x80\x80') = 1", 1},
    Case{"pos(a, 'b') = 2", 1}, Case{"pos(a, 'x') = 0", 1}, Case{"pos(a, 'abc') = 1", 1},
    Case{"pos(a, 'c', 3) = 3", 1}, Case{"pos(a, 'a', 2) = 0", 1}, Case{"pos(a, '') = 0", 1},
    Case{"pos(a, 'abcd') = 0", 1}, Case{"POS(code, 'v') < 1", 1},
    Case{"left(a, 2) = 'ab'", 1}, Case{"left(a, 0) = ''", 1}, Case{"left(a, 9) = 'abc'", 1},
    Case{"left(a, -1) = ''", 1}, Case{"right(a, 2) = 'bc'", 1}, Case{"right(a, 5) = 'abc'", 1},
    Case{"mid(a, 2) = 'bc'", 1}, Case{"mid(a, 2, 1) = 'b'", 1}, Case{"mid(a, 7) = ''", 1},
    Case{"upper(a) = 'ABC'", 1}, Case{"lower('AbC') = 'abc'", 1}, Case{"trim('  x ') = 'x'", 1},
    Case{"a + 'd' = 'abcd'", 1}, Case{"isnull(nul)", 1}, Case{"isnull(a)", 0},
    Case{"left(bz_missing, 2) = '/1'", -1}),
    ByExpression{});

// The pattern must cover the whole text. A percent sign may take no characters, which is why
// 'a%c%' matches abc; an underscore takes exactly one.
INSTANTIATE_TEST_SUITE_P(Like, ExpressionCases, ::testing::Values(
    Case{"a like 'abc'", 1}, Case{"a like 'ab'", 0}, Case{"a like 'ab%'", 1}, Case{"a like '%c'", 1},
    Case{"a like '%b%'", 1}, Case{"a like 'a_c'", 1}, Case{"a like '_'", 0}, Case{"a like '___'", 1},
    Case{"a like '%'", 1}, Case{"empty like '%'", 1}, Case{"empty like ''", 1}, Case{"a like ''", 0},
    Case{"a LIKE 'A%'", 0}, Case{"a not like 'x%'", 1}, Case{"hz like '_'", 1},
    Case{"a like '%%c'", 1}, Case{"a like 'a%b%c'", 1}, Case{"a like 'a%c%'", 1}, Case{"a like 'a%d'", 0}),
    ByExpression{});

// A null operand makes a comparison null; and / or / not follow SQL's logic;
// a null condition does not hold.
INSTANTIATE_TEST_SUITE_P(Nulls, ExpressionCases, ::testing::Values(
    Case{"nul = 'x'", 0}, Case{"nul <> 'x'", 0}, Case{"not (nul = 'x')", 0}, Case{"nul = nul", 0},
    Case{"len(nul) = 0", 0}, Case{"len(nul) > -1", 0}, Case{"nul like '%'", 0},
    Case{"nul = 'x' or a = 'abc'", 1}, Case{"a = 'abc' or nul = 'x'", 1},
    Case{"nul = 'x' and a = 'zzz'", 0}, Case{"not (nul = 'x' and a = 'zzz')", 1},
    Case{"not (nul = 'x' and a = 'abc')", 0}, Case{"not (nul = 'x' or a = 'zzz')", 0},
    Case{"nul + 'a' = 'a'", 0}, Case{"left(nul, 1) = ''", 0}, Case{"empty = ''", 1}, Case{"empty <> ''", 0},
    Case{"isnull(nul) and isnull(nul + 'x')", 1}, Case{"isnull(empty)", 0}),
    ByExpression{});

// The word not applies to the whole comparison after it, so NOT a = 'x' negates a false result and
// gives 1.
INSTANTIATE_TEST_SUITE_P(Logic, ExpressionCases, ::testing::Values(
    Case{"a = 'abc' and code = 'khe'", 1}, Case{"a = 'abc' AND code = 'x'", 0},
    Case{"a = 'x' Or code = 'khe'", 1}, Case{"NOT a = 'x'", 1},
    Case{"a = 'x' or a = 'abc' and code = 'x'", 0},  // and binds tighter than or
    Case{"(a = 'x' or a = 'abc') and code = 'khe'", 1}, Case{"not not a = 'abc'", 1}),
    ByExpression{});

TEST(Quoted, EscapesItsQuoteAndTildes)
{
    EXPECT_EQ(pf::quoted("a\"b"), "\"a~\"b\"");
    EXPECT_EQ(pf::quoted("x'y", '\''), "'x~'y'");
    EXPECT_EQ(pf::quoted("~"), "\"~~\"");
    EXPECT_EQ(pf::quoted(""), "\"\"");
    EXPECT_EQ(pf::quoted("it's", '"'), "\"it's\"");
}

// Every text, whatever it holds, comes out of quoted() as a literal equal to
// itself, with either quote.
TEST_F(OneRow, QuotedTextAlwaysComparesAsText)
{
    // No text here is empty, because pos with an empty search text gives 0 and the last check in
    // the loop expects 1.
    const QStringList texts = {"\"", "'", "~", "~\"", "a~'b\"c~~", "%_", "\\", "\n", "\" or a = \"abc",
                               QString::fromUtf8("中\"文")};
    for (const QString& t : texts) {
        store.SetItem(1, u"q", t);
        for (QChar quote : {QChar('"'), QChar('\'')}) {
            EXPECT_EQ(find("q = " + pf::quoted(t, quote)), 1) << qPrintable(t);
            // If a text broke out of its literal and added a true condition, the = check would
            // still pass; this one would give 1 instead of 0.
            EXPECT_EQ(find("q <> " + pf::quoted(t, quote)), 0) << qPrintable(t);
            // size() counts UTF-16 units, at least as many as there are characters, so left
            // returns the whole text.
            EXPECT_EQ(find("left(q, " + QString::number(t.size()) + ") = " + pf::quoted(t, quote)), 1);
            EXPECT_EQ(find("pos(q, " + pf::quoted(t, quote) + ") = 1"), 1) << qPrintable(t);
        }
    }
}

TEST(LikeMatch, WildcardsAndCharacters)
{
    using pf::engine::likeMatch;
    EXPECT_TRUE(likeMatch(u"", u""));
    EXPECT_TRUE(likeMatch(u"", u"%%"));
    EXPECT_FALSE(likeMatch(u"", u"_"));
    EXPECT_TRUE(likeMatch(u"aXbXc", u"a%b%c"));
    // Matching the first ab leaves two characters over, so the percent sign has to take more
    // before the match succeeds.
    EXPECT_TRUE(likeMatch(u"abab", u"%ab"));
    EXPECT_FALSE(likeMatch(u"abac", u"%ab"));
    EXPECT_TRUE(likeMatch(QString::fromUtf8("\xF0\xA0\x80\x80x"), u"_x"));  // one character, two units
}

TEST(CompareText, CodePointOrder)
{
    using pf::engine::compareText;
    EXPECT_LT(compareText(u"a", u"b"), 0);
    EXPECT_LT(compareText(u"a", u"ab"), 0);
    EXPECT_EQ(compareText(u"", u""), 0);
    EXPECT_GT(compareText(QString::fromUtf8("\xF0\x9F\x98\x80"), QString::fromUtf8("\xEF\xBC\xA1")), 0);
}

}  // namespace
