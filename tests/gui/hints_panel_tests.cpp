// The decomposition panel: the slots for every shape of decomposition, the
// preferred code-table row, the remark and the hidden/shown rows.

#include "support/param_names.h"
#include "support/practice_fixture.h"

#include "platform/engine/datastore.h"
#include "platform/widgets/controls.h"

#include <array>

namespace {

// One data line of searchf3.psr. The fields follow the order of the heading that SetUp writes;
// tmp_py is missing here because SetUp fills it with "py" on each line.
struct Row {
    const char* hz;
    const char* enter3;
    const char* flag;
    const char* bz;
    const char* hzfj;
};

// The characters under "shapes" have one row each, so a shape test can't be swayed by the choice
// between rows; those under "order of preference" have two or three. 辰 starts with a four-byte
// UTF-8 character, and its literal is split because A and B are hex digits that the last \x escape
// would otherwise swallow. A further row with flag "2" would break the count of filtered rows in
// SearchesLeaveTheStoresFilterAndOrder.
const std::vector<Row> Table = {
    // shapes
    {"甲", "abc", "1", "", "ABCD"},
    {"乙", "abc", "1", "", "ABC"},
    {"丙", "ab", "1", "", "AB"},
    {"丁", "abcd", "1", "", "A"},
    {"戊", "abcde", "1", "", "ABCDEFGHI"},
    {"己", "q", "1", "", "xyz:ABC;PQR"},
    {"庚", "abc", "1", "", "AB;x:CD"},
    {"辛", "abc", "1", "", "AB,CDE"},
    {"壬", "abc", "1", "", "AB,CDEFG"},
    {"癸", "abc", "1", "", "AB,"},
    {"子", "abc", "1", "", "A,BC"},
    {"丑", "abc", "1", "", "ABCDEF"},
    {"寅", "abc", "1", "", "ABCDE"},
    {"卯", "abc", "1", "", ";AB"},
    {"辰", "abc", "1", "", "\xf0\xa0\x80\x80" "AB"},
    {"巳", "abc", "1", "", "AB,C"},
    {"午", "abc", "1", "", "AB,CD"},
    {"未", "abc", "1", "", "AB,CDEF"},
    // order of preference
    {"申", "c", "1", "", "A"},
    {"申", "bb", "1", "/2x", "A"},
    {"酉", "ccc", "1", "x", "A"},
    {"酉", "dddd", "1", "/1y", "A"},
    {"戌", "eee", "1", "", "A"},
    {"戌", "ffff", "1", "", "A"},
    {"亥", "gggg", "1", "", "A"},
    {"亥", "hhhh", "1", "/2", "A"},
    {"金", "i", "1", "", "AvB"},
    {"金", "jj", "1", "", "A"},
    {"水", "k", "1", "/2", "A"},
    {"水", "l", "1", "/1", "A"},
    {"火", "m", "1", "/1", "   "},
    {"火", "nnn", "1", "", "A"},
    {"土", "o", "1", "", ""},
    {"土", "p", "1", "/1", "AvC"},
    {"土", "q", "1", "/1", "  "},
    {"日", "r", "2", "/1", "A"},
    {"日", "sss", "1", "", "A"},
    {"月", "tt", "1", "", "A"},
    {"月", "u", "1", "", "B"},
    // remarks
    {"风", "a", "1", "/1abc", "A"},
    {"雨", "a", "1", "/", "A"},
    {"雪", "a", "1", "/x", "A"},
    {"雷", "a", "1", "plain", "A"},
    {"电", "a", "1", "", "A"},
    {"云", "t", "1", "/1有说明", "  "},
    // quote characters
    {"'", "w", "1", "", "Q"},
    {"\"", "x", "1", "", "R"},
};

class HintsPanelTest : public PracticeWindowTest {
protected:
    void SetUp() override
    {
        // The table has to be in the folder before start(), because the window opened there is the
        // one whose searches the tests check.
        folder.writeSmallData();
        QString text = QStringLiteral("hz\tenter3\tflag\tbz\thzfj\ttmp_py\n");
        for (const Row& r : Table)
            text += QString::fromUtf8(r.hz) + '\t' + r.enter3 + '\t' + r.flag + '\t' + QString::fromUtf8(r.bz) +
                    '\t' + QString::fromUtf8(r.hzfj) + "\tpy\n";
        folder.writeUtf8("searchf3.psr", text);
        start();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use w
        // without checking it again.
        ASSERT_NE(w, nullptr);
    }
    // st_fj counts from 1 and the array from 0, so slot 6, which takes the last component, is
    // s[5].
    std::array<QString, 6> slots() const
    {
        std::array<QString, 6> s;
        for (int i = 1; i <= 6; ++i)
            s[i - 1] = w->st_fj(i)->Text();
        return s;
    }
    std::array<QString, 3> roots() const { return {w->st_xz1->Text(), w->st_xz2->Text(), w->st_xz3->Text()}; }
    // The labels that wf_visble switches together. st_hz1, st_py, st_fjsm and st_black are left
    // out because their visibility doesn't depend on the flag.
    std::vector<pf::StaticText*> decompositionRows() const
    {
        return {w->st_hz2, w->st_line, w->st_step1, w->st_step2, w->st_step3, w->st_fj1, w->st_fj2, w->st_fj3,
                w->st_fj4, w->st_fj5, w->st_fj6, w->st_xz1, w->st_xz2, w->st_xz3, w->st_bm};
    }
};

// What the panel should show for one character. Roots are the first, second and last components.
// The code text puts a space after each of its first three places, present or not, and leaves the
// rest of the code to the fourth: "ab" gives "a b" and two spaces, "abcde" gives "a b c de".
struct Shape {
    const char* name;
    const char* hz;
    std::array<const char*, 6> slots;
    std::array<const char*, 3> roots;
    const char* code;
    bool second;  // a second component taken apart again
};

// Each parameter runs as a test of its own with a newly started window, so no shape depends on the
// one tested before it.
class HintsPanelShapeTest : public HintsPanelTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(HintsPanelShapeTest, SlotsRootsAndCodeFollowTheDecomposition)
{
    const Shape& shape = GetParam();
    // Another shape first, so nothing is left over by chance.
    w->hints.f_hzfj(QStringLiteral("辛"));
    // 辛 has filled slots 1 to 4 and 6 and shown st_hz2. 丁, with its single component, therefore
    // passes only if this call empties slots 2 to 4 and hides st_hz2 again.
    w->hints.f_hzfj(QString::fromUtf8(shape.hz));
    EXPECT_EQ(w->st_hz1->Text(), QString::fromUtf8(shape.hz));
    const std::array<QString, 6> s = slots();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s[i], QString::fromUtf8(shape.slots[i])) << "slot " << i + 1;
    const std::array<QString, 3> r = roots();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r[i], QString::fromUtf8(shape.roots[i])) << "root " << i + 1;
    EXPECT_EQ(w->st_bm->Text(), QString::fromUtf8(shape.code));
    EXPECT_EQ(w->st_hz2->Visible(), shape.second);
    EXPECT_EQ(w->st_line->Visible(), shape.second);
    // The text of st_hz2 matters only while it is shown. It repeats the second slot: B for
    // "AB,CDE", but the comma itself for "A,BC".
    if (shape.second) {
        EXPECT_EQ(w->st_hz2->Text(), QString::fromUtf8(shape.slots[1]));
    }
    // These labels must be visible even when their text is empty, as for 卯, where a decomposition
    // that starts with the semicolon leaves all slots and roots blank.
    for (pf::StaticText* label : {w->st_fj1, w->st_fj6, w->st_xz1, w->st_xz3, w->st_step1, w->st_step3, w->st_bm})
        EXPECT_TRUE(label->Visible()) << qPrintable(label->Name());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HintsPanelShapeTest,
    ::testing::Values(
        Shape{"FourComponents", "甲", {"A", "B", "C", "", "", "D"}, {"A", "B", "D"}, "a b c ", false},
        Shape{"ThreeComponents", "乙", {"A", "B", "", "", "", "C"}, {"A", "B", "C"}, "a b c ", false},
        Shape{"TwoComponents", "丙", {"A", "B", "", "", "", ""}, {"A", "B", ""}, "a b  ", false},
        Shape{"OneComponent", "丁", {"A", "", "", "", "", "A"}, {"A", "", "A"}, "a b c d", false},
        Shape{"FiveComponents", "寅", {"A", "B", "C", "D", "", "E"}, {"A", "B", "E"}, "a b c ", false},
        Shape{"SixComponents", "丑", {"A", "B", "C", "D", "E", "F"}, {"A", "B", "F"}, "a b c ", false},
        Shape{"NineComponents", "戊", {"A", "B", "C", "DE", "…", "I"}, {"A", "B", "I"}, "a b c de", false},
        Shape{"ExplicitCodeAndATail", "己", {"A", "B", "", "", "", "C"}, {"A", "B", "C"}, "x y z ", false},
        Shape{"ColonInTheTailIsIgnored", "庚", {"A", "B", "", "", "", ""}, {"A", "B", ""}, "a b c ", false},
        Shape{"OnlyATail", "卯", {"", "", "", "", "", ""}, {"", "", ""}, "a b c ", false},
        Shape{"WideFirstComponent", "辰", {"\xf0\xa0\x80\x80", "A", "", "", "", "B"}, {"\xf0\xa0\x80\x80", "A", "B"}, "a b c ", false},
        Shape{"SecondTakenApartIntoOne", "巳", {"A", "B", "", "", "", "C"}, {"A", "B", "C"}, "a b c ", true},
        Shape{"SecondTakenApartIntoTwo", "午", {"A", "B", "C", "", "", "D"}, {"A", "B", "D"}, "a b c ", true},
        Shape{"SecondTakenApartIntoThree", "辛", {"A", "B", "C", "D", "", "E"}, {"A", "B", "E"}, "a b c ", true},
        Shape{"SecondTakenApartIntoFour", "未", {"A", "B", "C", "D", "E", "F"}, {"A", "B", "F"}, "a b c ", true},
        Shape{"SecondTakenApartIntoFive", "壬", {"A", "B", "C", "D", "…", "G"}, {"A", "B", "G"}, "a b c ", true},
        Shape{"SecondTakenApartIntoNothing", "癸", {"A", "B", "", "", "…", ""}, {"A", "B", ""}, "a b c ", true},
        Shape{"CommaAsTheSecondComponent", "子", {"A", ",", "B", "", "", "C"}, {"A", ",", "C"}, "a b c ", true}),
    test_names::ByName{});

// The rows of one character often share the decomposition "A" but never the code, so the code text
// is enough to tell which row was chosen.
struct Preference {
    const char* name;
    const char* hz;
    const char* code;  // the code row of the chosen row
};

class HintsPanelPreferenceTest : public HintsPanelTest, public ::testing::WithParamInterface<Preference> {};

TEST_P(HintsPanelPreferenceTest, ThePreferredRowDecides)
{
    w->hints.f_hzfj(QString::fromUtf8(GetParam().hz));
    EXPECT_EQ(w->st_bm->Text(), QString::fromUtf8(GetParam().code));
}

// Some cases traced: for 酉 the four-letter code marked "/1" beats the unmarked "ccc". For 亥 the
// mark "/2" on a four-letter code earns nothing, so "gggg" stays first. For 月 both codes are
// unmarked and shorter than three letters, and "u" wins although the file lists "tt" before it.
// The two quote characters check that a character which could end a quoted string in the search
// expression is still found.
INSTANTIATE_TEST_SUITE_P(
    Order, HintsPanelPreferenceTest,
    ::testing::Values(Preference{"MarkedTwoShortBeforePlainShorter", "申", "b b  "},
                      Preference{"MarkedOneOfAnyLengthBeforePlainOfThree", "酉", "d d d d"},
                      Preference{"ThenACodeOfThree", "戌", "e e e "},
                      Preference{"ThenTheFirstUsableRow", "亥", "g g g g"},
                      Preference{"ADecompositionWithVIsPassed", "金", "j j  "},
                      Preference{"MarkedOneBeforeMarkedTwo", "水", "l   "},
                      Preference{"BlanksOnlyArePassed", "火", "n n n "},
                      Preference{"ExtendedRowsAreNotSearched", "日", "s s s "},
                      Preference{"TheShorterCodeFirst", "月", "u   "},
                      Preference{"AnApostrophe", "'", "w   "},
                      Preference{"ADoubleQuote", "\"", "x   "}),
    test_names::ByName{});

TEST_F(HintsPanelTest, ACharacterWithoutAUsableRowEmptiesEveryRowOfTheEarlierOne)
{
    // Four ways to have no usable row: 土 has three rows, with an empty, a v-holding and a blank
    // decomposition; 云 has one blank row; 龘 is not in the table; the last is no character at all.
    for (const char* hz : {"土", "云", "龘", ""}) {
        // 丑 fills all six slots, so any slot that the next call fails to empty shows up.
        w->hints.f_hzfj(QStringLiteral("丑"));
        w->hints.f_hzfj(QString::fromUtf8(hz));
        EXPECT_EQ(w->st_hz1->Text(), QString::fromUtf8(hz));
        for (const QString& s : slots())
            EXPECT_EQ(s, QString()) << hz;
        for (const QString& r : roots())
            EXPECT_EQ(r, QString()) << hz;
        EXPECT_EQ(w->st_bm->Text(), QString()) << hz;
        EXPECT_EQ(w->st_hz2->Text(), QString()) << hz;
        EXPECT_FALSE(w->st_line->Visible()) << hz;
        // -4 is what f_bestline returns when no row can be used; found rows are numbered from 1.
        EXPECT_EQ(w->hints.f_bestline(QString::fromUtf8(hz)), -4) << hz;
    }
}

TEST_F(HintsPanelTest, TheCharacterAloneFormHidesTheRowsAndKeepsTheirTexts)
{
    w->hints.f_hzfj(QStringLiteral("辛"));
    // Labels that describe another character never stay beside 甲.
    w->st_fjsm->SetText(QStringLiteral("说明"));
    w->st_py->SetText(QStringLiteral("xin1"));
    w->hints.f_hzfj(QStringLiteral("甲"), Hints::CharacterAlone);
    EXPECT_EQ(w->st_hz1->Text(), QStringLiteral("甲"));
    for (pf::StaticText* label : decompositionRows())
        EXPECT_FALSE(label->Visible()) << qPrintable(label->Name());
    EXPECT_EQ(w->st_fj3->Text(), QStringLiteral("C"));
    EXPECT_EQ(w->st_fjsm->Text(), QString());  // 甲's remark is empty
    EXPECT_EQ(w->st_py->Text(), QStringLiteral("py"));
    w->hints.f_hzfj(QString(), Hints::CharacterAlone);
    EXPECT_EQ(w->st_hz1->Text(), QString());
}

TEST_F(HintsPanelTest, TheFlagHidesOrShowsTheFifteenRows)
{
    const std::vector<pf::StaticText*> rows = decompositionRows();
    ASSERT_EQ(rows.size(), 15u);
    const std::vector<pf::StaticText*> others = {w->st_hz1, w->st_py, w->st_fjsm, w->st_black};
    // Collects the texts of both groups in a fixed order, so that one comparison at the end covers
    // all the labels.
    const auto texts = [&] {
        QStringList all;
        for (const auto* group : {&rows, &others})
            for (pf::StaticText* label : *group)
                all << label->Text();
        return all;
    };
    // The open event starts with the rows hidden; the character, its
    // pinyin, the remark and the label beyond the right edge stay shown.
    for (pf::StaticText* label : rows)
        EXPECT_FALSE(label->Visible()) << qPrintable(label->Name());
    for (pf::StaticText* label : others)
        EXPECT_TRUE(label->Visible()) << qPrintable(label->Name());

    // Any other state, null included, shows the same fifteen; "false" hides
    // them again. The other labels keep their visibility, every text stays.
    w->st_black->Hide();
    const QStringList before = texts();
    // "False" with a capital shows the rows: the flag is compared case-sensitively, and just the
    // exact "false" hides them.
    for (const QString& flag : {QString(), QStringLiteral("true"), QStringLiteral("False")}) {
        w->hints.ls_flag = flag;
        w->hints.wf_visble();
        for (pf::StaticText* label : rows)
            EXPECT_TRUE(label->Visible()) << qPrintable(label->Name()) << qPrintable(flag);
        EXPECT_FALSE(w->st_black->Visible()) << qPrintable(flag);
        w->hints.ls_flag = QStringLiteral("false");
        w->hints.wf_visble();
        for (pf::StaticText* label : rows)
            EXPECT_FALSE(label->Visible()) << qPrintable(label->Name()) << qPrintable(flag);
    }
    // st_black was hidden during the loop to prove that showing the rows doesn't bring it back.
    // Now it is shown while ls_flag is still "false", to prove that hiding them doesn't take it
    // away.
    w->st_black->Show();
    w->hints.wf_visble();
    for (pf::StaticText* label : others)
        EXPECT_TRUE(label->Visible()) << qPrintable(label->Name());
    EXPECT_EQ(texts(), before);
}

TEST_F(HintsPanelTest, TheRemarkLosesItsMarkAndIsEmptyWhenThereIsNoUsableRow)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"风", "abc"}, {"雨", ""}, {"雪", ""}, {"雷", "plain"}, {"电", ""}};
    for (const auto& [hz, remark] : cases) {
        w->st_fjsm->SetText(QStringLiteral("旧"));
        w->hints.wf_fj(QString::fromUtf8(hz));
        EXPECT_EQ(w->st_fjsm->Text(), QString::fromUtf8(remark)) << hz;
    }
    w->hints.f_hzfj(QStringLiteral("丑"));
    for (const char* hz : {"土", "云"}) {
        w->st_fjsm->SetText(QStringLiteral("旧"));
        w->hints.wf_fj(QString::fromUtf8(hz));
        EXPECT_EQ(w->st_fjsm->Text(), QString()) << hz;
        EXPECT_EQ(w->st_hz1->Text(), QString::fromUtf8(hz));
        EXPECT_EQ(w->st_fj1->Text(), QString());
    }
}

TEST_F(HintsPanelTest, SearchesLeaveTheStoresFilterAndOrder)
{
    pf::DataStore& store = *w->ds_search;
    // Every row the store shows, in its order.
    const auto shownRows = [&store] {
        // Rows count from 1. A null field is written as "<null>" so that a change between null and
        // empty text would be seen in the comparison.
        QStringList rows;
        for (long r = 1; r <= store.RowCount(); ++r) {
            QStringList fields;
            for (const char16_t* column : {u"hz", u"enter3", u"flag", u"bz", u"hzfj"})
                fields << store.GetItemString(r, column).value_or(QStringLiteral("<null>"));
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    };
    const QStringList before = shownRows();
    const long setAside = store.FilteredCount();
    ASSERT_EQ(setAside, 1);  // the extended-edition row of 日
    // Running through the whole table covers characters with and without a usable row, so a search
    // that altered the store and returned early would be caught as well.
    for (const Row& r : Table)
        w->hints.f_hzfj(QString::fromUtf8(r.hz));
    for (const Row& r : Table)
        w->hints.wf_fj(QString::fromUtf8(r.hz));
    EXPECT_EQ(shownRows(), before);
    EXPECT_EQ(store.FilteredCount(), setAside);
    // The store's own filter and sort are still the ones it was given: run
    // again, they give the same rows in the same order.
    store.Filter();
    store.Sort();
    EXPECT_EQ(shownRows(), before);
    EXPECT_EQ(store.FilteredCount(), setAside);
}

}  // namespace
