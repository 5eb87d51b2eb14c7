// The reports of the administration window: two-letter codes, codes with v,
// the pattern search and codes shared by several characters.

#include "support/param_names.h"
#include "tools_admin_support.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Every admitted pair, in report order, for a selector.
QStringList pairsFor(const QString& selector)
{
    // A pair is admitted when at least one of its letters stands in the selector in lower case and
    // neither stands there in upper case. For "aB" that means the pairs of the 25 letters other
    // than b that hold an a: 625 - 576 = 49. The underscore matches no letter and has no effect
    // here, so the caller takes out the used pairs itself.
    QStringList out;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) {
            const QChar qa(a), qb(b);
            if (selector.contains(qa.toUpper()) || selector.contains(qb.toUpper()))
                continue;
            if (selector.contains(qa) || selector.contains(qb))
                out << QString(qa) + qb;
        }
    return out;
}

}  // namespace

class ToolsAdminReportsTest : public AdminWindowFixture {};

// ---- two-letter codes -------------------------------------------------------------------

TEST_F(ToolsAdminReportsTest, TwoLetterListWithTheInitialSelector)
{
    // The initial selector is "veiou", so a pair needs one of five letters: 676 - 441 = 235 pairs.
    // The other rows must not count: "a", "abc" and "vee" are not two letters long, and "ab" is
    // used but holds none of the five.
    openOn({{"一", "a"}, {"丙", "ab"}, {"甲", "abc"}, {"乙", "ve"}, {"丁", "vee"}});
    ASSERT_NE(admin, nullptr);

    click(admin->cb_double);

    const QStringList got = lines();
    ASSERT_EQ(got.size(), 235);
    EXPECT_EQ(got.first(), QStringLiteral("ae    "));
    EXPECT_FALSE(got.contains(QStringLiteral("ab    丙")));
    EXPECT_FALSE(got.contains(QStringLiteral("aa    ")));
    EXPECT_TRUE(got.contains(QStringLiteral("ve    乙")));
    EXPECT_EQ(admin->st_c->Text(), QStringLiteral("简码：1 / 空码：234"));
}

struct SelectorCase {
    const char* name;
    // Lower-case letters admit pairs, upper-case letters shut them out, and an underscore leaves
    // out the pairs that have a code in the store.
    const char* selector;
    int lines;
    const char* label;
};

class ToolsAdminSelectorTest : public AdminWindowFixture, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(ToolsAdminSelectorTest, ListsTheAdmittedPairsInOrder)
{
    const SelectorCase& c = GetParam();
    // Used codes: ab, ba, ca; "az^" and a flag-2 "ay" do not make their pairs used.
    openOn({{"甲", "ab"}, {"乙", "ba"}, {"丙", "ca"}, {"丁", "az^"}, {"戊", "ay", "2"}});
    ASSERT_NE(admin, nullptr);
    typeInto(admin->sle_double, c.selector);

    click(admin->cb_double);

    const QStringList got = lines();
    ASSERT_EQ(got.size(), c.lines);
    EXPECT_EQ(admin->st_c->Text(), QString::fromUtf8(c.label));
    QStringList codes;
    for (const QString& line : got)
        codes << line.left(2);
    QStringList expected = pairsFor(c.selector);
    if (QString(c.selector).contains('_'))
        expected.removeIf([](const QString& p) { return p == "ab" || p == "ba" || p == "ca"; });
    EXPECT_EQ(codes, expected);
    // Used pairs carry their character, and unused ones end after the four blanks. az and ay fall
    // under the last check: "az^" is a different code, and the flag-2 row is not loaded.
    for (const QString& line : got) {
        const QString pair = line.left(2);
        if (pair == "ab") {
            EXPECT_EQ(line, QStringLiteral("ab    甲"));
        } else if (pair == "ca") {
            EXPECT_EQ(line, QStringLiteral("ca    丙"));
        } else if (pair != "ba") {
            EXPECT_EQ(line, pair + "    ");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, ToolsAdminSelectorTest,
    ::testing::Values(SelectorCase{"OneLetter", "a", 51, "简码：3 / 空码：48"},
                      SelectorCase{"ExcludedLetter", "aB", 49, "简码：1 / 空码：48"},
                      SelectorCase{"EmptyOnly", "a_", 48, "简码：0 / 空码：48"},
                      SelectorCase{"OtherCharactersIgnored", "a1-#", 51, "简码：3 / 空码：48"}),
    [](const ::testing::TestParamInfo<SelectorCase>& info) { return std::string(info.param.name); });

TEST_F(ToolsAdminReportsTest, TwoLetterListWithNothingAdmittedEmptiesTheBoxAndKeepsTheLabel)
{
    openOn({{"甲", "ab"}});
    ASSERT_NE(admin, nullptr);
    for (const char* selector : {"", "AB", "_", "ABC_"}) {
        // Box and label are filled anew in each round; otherwise the box emptied by the previous
        // selector would hide a run that does nothing.
        typeInto(admin->mle_input, "old report\n");
        admin->st_c->SetText("earlier");
        typeInto(admin->sle_double, selector);
        click(admin->cb_double);
        EXPECT_EQ(admin->mle_input->Text(), QString()) << selector;
        EXPECT_EQ(admin->st_c->Text(), QStringLiteral("earlier")) << selector;
    }
}

TEST_F(ToolsAdminReportsTest, TwoLetterListNamesTheFirstRowOfASharedCodeInStoreOrder)
{
    // The character of the first row of the store that has the code.
    const auto firstOfCode = [this](const QString& code) {
        const QStringList codes = storeCodes();
        const long row = codes.indexOf(code) + 1;
        return row > 0 ? admin->ds_point->GetItemString(row, u"hz").value_or("<null>") : QStringLiteral("<none>");
    };
    // After loading, rows of one length keep the file order; after the
    // shared-codes report they are in code order. The first "ab" row, 乙,
    // is an extended-edition row, which the store leaves out.
    openOn({{"乙", "ab", "2"}, {"戊", "zz"}, {"甲", "ab"}, {"丙", "ab"}, {"丁", "a"}});
    ASSERT_NE(admin, nullptr);
    ASSERT_EQ(firstOfCode("ab"), QStringLiteral("甲"));
    typeInto(admin->sle_double, "b");
    click(admin->cb_double);
    EXPECT_TRUE(lines().contains(QStringLiteral("ab    甲")));
    EXPECT_FALSE(lines().contains(QStringLiteral("ab    丙")));

    typeInto(admin->em_len, "0");
    click(admin->cb_check);
    click(admin->cb_double);
    const QString first = firstOfCode("ab");
    // The test does not settle which of the two "ab" rows comes first after the sort by code, so
    // either passes; the report must then name that same row, and name it once.
    ASSERT_TRUE(first == QStringLiteral("甲") || first == QStringLiteral("丙")) << qPrintable(first);
    const QStringList report = lines();
    EXPECT_TRUE(report.contains(QStringLiteral("ab    ") + first));
    EXPECT_EQ(report.filter(QRegularExpression("^ab ")).size(), 1);
    EXPECT_EQ(admin->st_c->Text(), QStringLiteral("简码：1 / 空码：50"));
}

// ---- codes with v ------------------------------------------------------------------------

TEST_F(ToolsAdminReportsTest, VCodesAreListedInStoreOrderWithoutTheCaret)
{
    // The caret counts for the load order but not for the output: "av^" is three characters long
    // and so comes after "bv", yet its line reads av.
    openOn({{"甲", "v"}, {"乙", "a"}, {"丙", "av^"}, {"丁", "vv"}, {"戊", "abc"}, {"己", "bv"}});
    ASSERT_NE(admin, nullptr);
    // Store order: v, a, vv, bv, av^, abc.
    click(admin->cb_v);
    EXPECT_EQ(lines(), (QStringList{"v  甲", "vv  丁", "bv  己", "av  丙"}));
    // The first number is the count of listed rows; the second is the row limit, initially 500,
    // and not the six rows of the store.
    EXPECT_EQ(admin->st_c->Text(), QStringLiteral("4 / 500"));

    // The pattern search shows the same row with its caret.
    typeInto(admin->em_code, "av*");
    click(admin->cb_s);
    EXPECT_EQ(lines(), (QStringList{"丙   av^"}));
    EXPECT_EQ(admin->st_c->Text(), QStringLiteral("4 / 500"));
}

struct VLimitCase {
    const char* limitText;
    QStringList expected;
    const char* label;
};

class ToolsAdminVLimitTest : public AdminWindowFixture, public ::testing::WithParamInterface<VLimitCase> {};

// The limit counts rows examined, not lines listed. With 4 the report looks at va, ab, vb and cd
// and lists two of them; dv is the fifth row and is missed.
TEST_P(ToolsAdminVLimitTest, OnlyTheExaminedRowsAreListed)
{
    // Store order: va, ab, vb, cd, dv (all two letters, file order kept).
    openOn({{"甲", "va"}, {"乙", "ab"}, {"丙", "vb"}, {"丁", "cd"}, {"戊", "dv"}});
    ASSERT_NE(admin, nullptr);
    admin->st_c->SetText("before");
    typeInto(admin->em_len, GetParam().limitText);
    click(admin->cb_v);
    EXPECT_EQ(lines(), GetParam().expected);
    EXPECT_EQ(admin->st_c->Text(), QString::fromUtf8(GetParam().label));
}

// "0" and the empty text stand for the row count, 5. A limit above it is shown as typed, hence "3
// / 40".
INSTANTIATE_TEST_SUITE_P(
    Limits, ToolsAdminVLimitTest,
    ::testing::Values(VLimitCase{"0", {"va  甲", "vb  丙", "dv  戊"}, "3 / 5"},
                      VLimitCase{"", {"va  甲", "vb  丙", "dv  戊"}, "3 / 5"},
                      VLimitCase{"40", {"va  甲", "vb  丙", "dv  戊"}, "3 / 40"},
                      VLimitCase{"4", {"va  甲", "vb  丙"}, "2 / 4"},
                      VLimitCase{"1", {"va  甲"}, "1 / 1"}),
    [](const ::testing::TestParamInfo<VLimitCase>& info) {
        return "Limit" + test_names::spelled(info.param.limitText);
    });

// By length the store reads a, ab, zv, so a limit of 2 ends before the one code with v. A run
// without a result clears the box but does not write a count of zero.
TEST_F(ToolsAdminReportsTest, NoVCodeLeavesTheBoxEmptyAndTheLabelAsItWas)
{
    openOn({{"甲", "ab"}, {"乙", "a"}, {"丙", "zv"}});
    ASSERT_NE(admin, nullptr);
    typeInto(admin->mle_input, "old\n");
    admin->st_c->SetText("before");
    typeInto(admin->em_len, "2");   // zv lies beyond the limit
    click(admin->cb_v);
    EXPECT_EQ(admin->mle_input->Text(), QString());
    EXPECT_EQ(admin->st_c->Text(), QStringLiteral("before"));
}

// ---- pattern search ---------------------------------------------------------------------

struct PatternCase {
    const char* name;
    // An asterisk stands for a run of characters that may be empty, a question mark for exactly
    // one; a typed percent sign acts like the asterisk.
    const char* pattern;
    QStringList expected;
};

class ToolsAdminPatternTest : public AdminWindowFixture, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(ToolsAdminPatternTest, ListsEveryMatchingRowOfTheStore)
{
    // Store order: "", a, at, ba, agt, agt, a'b, a"b, bat, a~b, a%b.
    openOn({{"空", ""},
            {"一", "a"},
            {"二", "at"},
            {"三", "ba"},
            {"四", "agt"},
            {"五", "agt"},
            {"六", "a'b"},
            {"七", "a\"b"},
            {"八", "bat"},
            {"九", "a~b"},
            {"十", "a%b"}});
    ASSERT_NE(admin, nullptr);
    typeInto(admin->em_len, "1");   // the limit plays no part
    admin->st_c->SetText("before");
    typeInto(admin->em_code, GetParam().pattern);

    click(admin->cb_s);

    EXPECT_EQ(lines(), GetParam().expected);
    EXPECT_EQ(admin->st_c->Text(), QStringLiteral("before"));
}

// "a*" also finds the code a, while "a?" finds at but neither a nor agt. Quotes and the tilde
// match themselves and must not disturb the search. The empty pattern finds just the row with the
// empty code, whose line ends in the three separating blanks.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ToolsAdminPatternTest,
    ::testing::Values(
        PatternCase{"Initial", "agt", {"四   agt", "五   agt"}},
        PatternCase{"Prefix", "a*", {"一   a", "二   at", "四   agt", "五   agt", "六   a'b", "七   a\"b", "九   a~b", "十   a%b"}},
        PatternCase{"Suffix", "*t", {"二   at", "四   agt", "五   agt", "八   bat"}},
        PatternCase{"TwoLetters", "a?", {"二   at"}},
        PatternCase{"EndsInA", "*a", {"一   a", "三   ba"}},
        PatternCase{"SingleQuote", "a'b", {"六   a'b"}},
        PatternCase{"DoubleQuote", "a\"b", {"七   a\"b"}},
        PatternCase{"Tilde", "a~b", {"九   a~b"}},
        PatternCase{"PercentTypedDirectly", "a%b", {"六   a'b", "七   a\"b", "九   a~b", "十   a%b"}},
        PatternCase{"Empty", "", {"空   "}},
        PatternCase{"NoMatch", "q*", {}}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

// In the store order b, c, bb the hits are rows 1 and 3 with a miss between them. A search that
// starts a row late, stops a row early or ends at the first miss would fail here.
TEST_F(ToolsAdminReportsTest, PatternMatchesInTheFirstAndLastRowAreListed)
{
    openOn({{"甲", "b"}, {"乙", "c"}, {"丙", "bb"}});
    ASSERT_NE(admin, nullptr);
    typeInto(admin->em_code, "b*");
    click(admin->cb_s);
    EXPECT_EQ(lines(), (QStringList{"甲   b", "丙   bb"}));
}

// ---- shared codes ------------------------------------------------------------------------

TEST_F(ToolsAdminReportsTest, SharedCodesOfAdjacentRuns)
{
    // The report sorts the store by code, which brings equal codes together: ab, cd, ab, cd
    // becomes two runs. Each run gives one line with the code, two blanks and the characters
    // joined. The store stays sorted afterwards.
    openOn({{"甲", "ab"}, {"乙", "cd"}, {"丙", "ab"}, {"丁", "cd"}});
    ASSERT_NE(admin, nullptr);
    click(admin->cb_check);
    EXPECT_EQ(lines(), (QStringList{"ab  甲丙", "cd  乙丁"}));
    EXPECT_EQ(admin->st_c->Text(), QStringLiteral("2 / 500"));
    EXPECT_EQ(storeCodes(), (QStringList{"ab", "ab", "cd", "cd"}));
}

struct SharedCase {
    const char* name;
    const char* limit;
    bool skipLong;
    QStringList expected;
    const char* label;
};

class ToolsAdminSharedTest : public AdminWindowFixture, public ::testing::WithParamInterface<SharedCase> {};

// The limit is counted in code order: row 1 is a, rows 2 and 3 are abcd, 4 to 6 b, 7 and 8 c, 9 d,
// 10 and 11 d^, 12 and 13 e. With cbx_4 checked the abcd run is left out.
TEST_P(ToolsAdminSharedTest, RunsAmongTheExaminedRows)
{
    const SharedCase& c = GetParam();
    // Code order: a, abcd, abcd, b, b, b, c, c, d, d^, d^, e, e (13 rows).
    openOn({{"一", "b"},  {"二", "a"},  {"三", "abcd"}, {"四", "b"}, {"五", "c"},
            {"六", "abcd"}, {"七", "b"}, {"八", "c"},  {"九", "d"}, {"十", "d^"},
            {"甲", "d^"}, {"乙", "e"},  {"丙", "e"}});
    ASSERT_NE(admin, nullptr);
    admin->st_c->SetText("before");
    typeInto(admin->em_len, c.limit);
    setChecked(admin->cbx_4, c.skipLong);

    click(admin->cb_check);

    EXPECT_EQ(lines(), c.expected);
    EXPECT_EQ(admin->st_c->Text(), QString::fromUtf8(c.label));
}

// A run is cut at the limit. Limit 5 ends after the second b and lists two characters; limit 7
// takes in one c, and a single row gives no line. The two d^ rows share a code but are not listed,
// whether cbx_4 is checked or not. When there is no line, the label keeps its text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsAdminSharedTest,
    ::testing::Values(
        SharedCase{"WholeStore", "0", true, {"b  一四七", "c  五八", "e  乙丙"}, "3 / 13"},
        SharedCase{"LongCodesToo", "0", false, {"abcd  三六", "b  一四七", "c  五八", "e  乙丙"}, "4 / 13"},
        SharedCase{"LimitAboveRowCount", "99", true, {"b  一四七", "c  五八", "e  乙丙"}, "3 / 99"},
        SharedCase{"EndsInsideARun", "5", true, {"b  一四"}, "1 / 5"},
        SharedCase{"EndsAfterRunOfThree", "6", true, {"b  一四七"}, "1 / 6"},
        SharedCase{"OnlyFirstRowOfARunWithin", "7", true, {"b  一四七"}, "1 / 7"},
        SharedCase{"CaretCodesAtTheEndGiveNoLine", "11", true, {"b  一四七", "c  五八"}, "2 / 11"},
        SharedCase{"LimitOfOne", "1", false, {}, "before"},
        SharedCase{"NoSharedCode", "2", false, {}, "before"}),
    [](const ::testing::TestParamInfo<SharedCase>& info) { return std::string(info.param.name); });

// The four codes differ, so the shared-codes report has nothing to list, but it still sorts the
// store. The v report and the pattern search read the rows in their present order and so change
// from v, zv, av, mvv to av, mvv, v, zv.
TEST_F(ToolsAdminReportsTest, AfterTheSharedCodesReportTheOtherReportsSeeCodeOrder)
{
    openOn({{"甲", "zv"}, {"乙", "av"}, {"丙", "v"}, {"丁", "mvv"}});
    ASSERT_NE(admin, nullptr);
    click(admin->cb_v);
    EXPECT_EQ(lines(), (QStringList{"v  丙", "zv  甲", "av  乙", "mvv  丁"}));

    click(admin->cb_check);
    click(admin->cb_v);
    EXPECT_EQ(lines(), (QStringList{"av  乙", "mvv  丁", "v  丙", "zv  甲"}));
    typeInto(admin->em_code, "*v");
    click(admin->cb_s);
    EXPECT_EQ(lines(), (QStringList{"乙   av", "丁   mvv", "丙   v", "甲   zv"}));
}

// The reports share one box, and a run replaces what the previous one left there even when it
// finds nothing: the search for "agt" must remove the shared-codes line.
TEST_F(ToolsAdminReportsTest, ReportsRunFromTheirButtons)
{
    openOn({{"甲", "ab"}, {"乙", "ab"}});
    ASSERT_NE(admin, nullptr);
    click(admin->cb_check);
    EXPECT_EQ(lines(), (QStringList{"ab  甲乙"}));
    click(admin->cb_s);
    EXPECT_EQ(lines(), QStringList());   // "agt" matches nothing
    typeInto(admin->sle_double, "b");
    click(admin->cb_double);
    EXPECT_EQ(lines().size(), 51);
    typeInto(admin->em_code, "a?");
    click(admin->cb_s);
    EXPECT_EQ(lines(), (QStringList{"甲   ab", "乙   ab"}));
    click(admin->cb_v);
    EXPECT_EQ(lines(), QStringList());
}

TEST_F(ToolsAdminReportsTest, BundledCodeTableGivesWellFormedReports)
{
    folder.copyBundledData();
    // Written again after the copy, so that the gate finds true whatever the copy did to
    // config.ini. openOn is not used, since it would replace searchf3.psr with rows of the test.
    writeMode(QStringLiteral("true"));
    admin = openAdmin();
    ASSERT_NE(admin, nullptr);
    ASSERT_GT(admin->ds_point->RowCount(), 0);

    click(admin->cb_double);
    EXPECT_EQ(lines().size(), 235);
    typeInto(admin->em_len, "0");
    click(admin->cb_check);
    for (const QString& line : lines()) {
        // The first double blank ends the code. At least two UTF-16 units must follow it, since a
        // code held by one character is not shared.
        const qsizetype gap = line.indexOf("  ");
        ASSERT_GT(gap, 0) << qPrintable(line);
        EXPECT_GE(line.size() - gap - 2, 2) << qPrintable(line);   // two characters or more
        EXPECT_FALSE(line.left(gap).contains('^')) << qPrintable(line);
    }
    EXPECT_EQ(admin->st_c->Text().isEmpty(), lines().isEmpty());
}
