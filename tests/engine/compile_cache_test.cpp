// Expressions come out of the compiler's caches (by text, and by shape: the
// text with its literals taken out) and must behave exactly as when compiled
// for the first time. Each case compiles a warm-up text in a store, then a
// probe text in the same store, and compares the probe's result with the one
// a new store gives.

#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

namespace {

using pf::DataStore;

const QStringList kColumns = {"a", "nul", "q", "code", "i", QString::fromUtf8("ä")};

// More than 32 rows, so that finds over all rows go through the indexes.
void fill(DataStore& store)
{
    const QStringList quotes = {"plain", "it's", "say \"hi\"", "~", "tab\there", "a~'b\"c~~"};
    const QStringList codes = {"ab", "abc", "cd", "a", "ba", "abd"};
    for (int r = 0; r < 40; ++r) {
        const long row = store.InsertRow(0);
        store.SetItem(row, u"a", QString("r%1").arg(r));
        if (r % 5 != 0)
            store.SetItem(row, u"nul", QString("x"));
        store.SetItem(row, u"q", quotes[r % quotes.size()]);
        store.SetItem(row, u"code", codes[(r / 2) % codes.size()]);
        store.SetItem(row, u"i", QString("x"));
        store.SetItem(row, QString::fromUtf8("ä"), QString("x"));
    }
}

long findAll(DataStore& store, const QString& text)
{
    return store.Find(text, 1, store.RowCount());
}

long freshFind(const QString& text)
{
    DataStore store(kColumns);
    fill(store);
    return findAll(store, text);
}

struct Pair {
    const char* warmUp;
    const char* probe;
    long expected;  // the probe's result
};

void PrintTo(const Pair& p, std::ostream* os) { *os << p.warmUp << "  then  " << p.probe; }

// Each case is named by its two texts, spelled out.
struct ByTexts {
    std::string operator()(const ::testing::TestParamInfo<Pair>& info) const
    {
        return test_names::spelled(info.param.warmUp) + "_Then_" + test_names::spelled(info.param.probe);
    }
};

class SameShape : public ::testing::TestWithParam<Pair> {};

TEST_P(SameShape, ProbeGivesWhatAFreshCompileGives)
{
    DataStore store(kColumns);
    fill(store);
    const QString warmUp = QString::fromUtf8(GetParam().warmUp);
    const QString probe = QString::fromUtf8(GetParam().probe);
    EXPECT_EQ(findAll(store, warmUp), freshFind(warmUp));
    EXPECT_EQ(findAll(store, probe), GetParam().expected);
    EXPECT_EQ(freshFind(probe), GetParam().expected);
    // And the warm-up text again, now that the probe shares its parse.
    EXPECT_EQ(findAll(store, warmUp), freshFind(warmUp));
}

INSTANTIATE_TEST_SUITE_P(OtherLiterals, SameShape, ::testing::Values(
    Pair{"a = 'r3'", "a = 'r7'", 8}, Pair{"a = 'r3'", "a = 'none'", 0},
    Pair{"a = 'r3' and code = 'cd'", "a = 'r5' and code = 'cd'", 6},
    Pair{"a = 'r1'", "A = 'r2'", 3}, Pair{"len(code) < 3", "len(code) < 2", 7},
    Pair{"len(code) < 3", "len(code) < 2.5", 1}, Pair{"mid(code, 2, 1) = 'b'", "mid(code, 1, 2) = 'cd'", 5},
    Pair{"nul = 'x' and a = 'r0'", "nul = 'x' and a = 'r1'", 2}),
    ByTexts{});

// The index look-ups take the probe's own literals.
INSTANTIATE_TEST_SUITE_P(IndexPaths, SameShape, ::testing::Values(
    Pair{"code = 'ab'", "code = 'cd'", 5}, Pair{"left(code, 2) = 'ab'", "left(code, 2) = 'cd'", 5},
    Pair{"left(code, 1) = 'c'", "left(code, 1) = 'cd'", 0}, Pair{"left(code, 2) = 'ba'", "left(code, 3) = 'ba'", 9},
    Pair{"pos(code, 'b') = 1", "pos(code, 'b') = 2", 1}, Pair{"pos(code, 'c', 1) = 1", "pos(code, 'c', 2) = 1", 0},
    Pair{"code like 'c%'", "code like 'a%'", 1}, Pair{"code like 'c%'", "code like '%a'", 7},
    Pair{"code like 'ab'", "code like 'a_'", 1}, Pair{"code like 'ab%'", "code like 'ab_'", 3}),
    ByTexts{});

INSTANTIATE_TEST_SUITE_P(QuotesAndTildes, SameShape, ::testing::Values(
    Pair{"q = 'plain'", "q = 'it~'s'", 2}, Pair{"q = 'plain'", "q = \"it's\"", 2},
    Pair{"q = \"plain\"", "q = \"say ~\"hi~\"\"", 3}, Pair{"q = 'plain'", "q = '~~'", 4},
    Pair{"q = 'plain'", "q = 'tab~there'", 5}, Pair{"q = 'plain'", "q = 'a~~~'b\"c~~~~'", 6},
    Pair{"q = 'it~'s'", "q = 'plain'", 1}, Pair{"pos(q, '~~') = 1", "pos(q, '~'') = 3", 2}),
    ByTexts{});

// A text literal where the warm-up has a number, or the other way round, is
// another shape: the probe is checked for itself.
INSTANTIATE_TEST_SUITE_P(LiteralKinds, SameShape, ::testing::Values(
    Pair{"len(code) = 2", "len(code) = '2'", -1}, Pair{"len(code) = '2'", "len(code) = 2", 1},
    Pair{"a = 'r1'", "a = 1", -1}, Pair{"a = 1", "a = 'r1'", 2},
    Pair{"left(code, 1) = 'c'", "left(code, '1') = 'c'", -1}, Pair{"'1' = '1'", "1 = 1", 1}),
    ByTexts{});

// The probe fails to read although the literals taken out would leave the
// warm-up's shape.
INSTANTIATE_TEST_SUITE_P(RefusedTexts, SameShape, ::testing::Values(
    Pair{"a = 'r1'", "a = 'r1", -1}, Pair{"a = 'r1'", "a = 'r1~'", -1}, Pair{"a = \"r1\"", "a = \"r1'", -1},
    Pair{"len(code) = 2", "len(code) = 2x", -1}, Pair{"a = 'r1' and code = 'ab'", "a = 'r1' and code = \"ab'", -1},
    Pair{"a = 'r1'", "a = ''r1'", -1}),
    ByTexts{});

// Names that differ only in case share a shape when case folding matches
// them, and only then.
INSTANTIATE_TEST_SUITE_P(NameCase, SameShape, ::testing::Values(
    Pair{"\xC3\xA4 = 'x'", "\xC3\x84 = 'x'", 1}, Pair{"i = 'x'", "I = 'x'", 1},
    Pair{"i = 'x'", "\xC4\xB0 = 'x'", -1}, Pair{"CODE = 'cd'", "code = 'ab'", 1}),
    ByTexts{});

// Texts that come back at every distance, from the next call to thousands of
// other texts later, through every generation of the text cache.
TEST(CompileCache, RepeatedTextsKeepTheirResults)
{
    DataStore store(kColumns);
    fill(store);
    for (int step = 0; step < 30000; ++step) {
        const int k = (step * 7919) % 10000;
        const QString value = QString("r%1").arg(k % 50);
        const long expected = k % 50 < 40 ? k % 50 + 1 : 0;
        const QString text = k % 2 ? "a = " + pf::quoted(value) : "a = " + pf::quoted(value, '\'') + " and 1 = 1";
        ASSERT_EQ(findAll(store, text), expected) << step << ' ' << qPrintable(text);
        ASSERT_EQ(findAll(store, text), expected) << step << ' ' << qPrintable(text);
    }
}

}  // namespace
