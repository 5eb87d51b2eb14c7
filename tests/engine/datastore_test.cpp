// Rows, filter, sort, find, import and column properties of the store.

#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using pf::DataStore;
using pf::Value;

// The values of one column over the rows not set aside, nulls as "<null>".
QStringList columnValues(const DataStore& store, const QString& column)
{
    // Marking nulls lets a test tell a null cell from one holding an empty text, which a plain
    // list of strings would merge.
    QStringList out;
    for (long r = 1; r <= store.RowCount(); ++r) {
        const Value v = store.GetItemString(r, column);
        out << (v ? *v : QStringLiteral("<null>"));
    }
    return out;
}

// Each test gets a new store with the same six rows. The code khe occurs three times, to show how
// ties are ordered, and only row 3 has flag 2, so a filter on the flag splits the rows 5 to 1.
class CodeStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.SetDataObject({"hz", "enter3", "flag", "seq"});
        // seq records the load order, to see stability.
        const char* rows =
            "a\tkhe\t1\t1\n"
            "b\tkh\t1\t2\n"
            "c\tkhe\t2\t3\n"
            "d\tab\t1\t4\n"
            "e\tkhe\t1\t5\n"
            "f\tk\t1\t6\n";
        // The 1 is the first line to import, as there is no heading. A failed assertion here makes
        // the test framework skip the test body.
        ASSERT_EQ(store.ImportString(QString::fromUtf8(rows), 1), 6);
    }
    QStringList seq() const { return columnValues(store, "seq"); }
    DataStore store;
};

TEST_F(CodeStore, FilterSetsRowsAsideAndEveryFilterSeesAllRows)
{
    ASSERT_EQ(store.SetFilter("flag = '1'"), 1);
    ASSERT_EQ(store.Filter(), 1);
    EXPECT_EQ(store.RowCount(), 5);
    EXPECT_EQ(store.FilteredCount(), 1);
    ASSERT_EQ(store.SetFilter("flag = '2'"), 1);
    store.Filter();
    // Row 3 was set aside by the first filter, so it can only appear if the new filter looks at
    // those rows as well.
    EXPECT_EQ(seq(), QStringList({"3"}));  // a set-aside row comes back
    store.SetFilter("");
    store.Filter();
    EXPECT_EQ(seq(), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(store.FilteredCount(), 0);
}

TEST_F(CodeStore, RefusedFilterKeepsThePreviousOne)
{
    store.SetFilter("flag = '2'");
    EXPECT_EQ(store.SetFilter("flag = '1"), -1);
    EXPECT_EQ(store.SetFilter("nosuch = '1'"), -1);
    // Both refused expressions, an open quote and an unknown column, leave flag = '2' in force, so
    // applying the filter still shows row 3 alone.
    store.Filter();
    EXPECT_EQ(seq(), QStringList({"3"}));
}

TEST_F(CodeStore, SortIsStableAndKeepsSetAsideRowsSorted)
{
    ASSERT_EQ(store.SetSort("enter3 A"), 1);
    store.Sort();
    EXPECT_EQ(columnValues(store, "enter3"), QStringList({"ab", "k", "kh", "khe", "khe", "khe"}));
    // The three khe rows tie and stay in load order 1, 3, 5.
    EXPECT_EQ(seq(), QStringList({"4", "6", "2", "1", "3", "5"}));

    ASSERT_EQ(store.SetSort("len(enter3) A, hz D"), 1);
    store.Sort();
    // Lengths 1, 2 and 3 form the groups; within each one hz descending decides, so d (4) comes
    // before b (2), and e, c, a give 5, 3, 1.
    EXPECT_EQ(seq(), QStringList({"6", "4", "2", "5", "3", "1"}));

    // Sorting while rows are set aside, then bringing them back.
    store.SetFilter("flag = '2'");
    store.Filter();
    store.SetSort("enter3 D");
    store.Sort();
    store.SetFilter("");
    store.Filter();
    // The sort ran while only row 3 was visible. Had the rows set aside kept their old order, the
    // result would differ: the khe rows keep 5, 3, 1 from the sort before, then follow kh (2), k
    // (6) and ab (4).
    EXPECT_EQ(seq(), QStringList({"5", "3", "1", "2", "6", "4"}));
}

TEST_F(CodeStore, SortKeysSyntax)
{
    EXPECT_EQ(store.SetSort("enter3"), 1);
    EXPECT_EQ(store.SetSort("enter3 a, len(enter3) d, seq"), 1);
    EXPECT_EQ(store.SetSort(""), 1);
    // A trailing comma, an unknown column, a comparison used as a key and a direction other than A
    // or D are refused. The direction may be lowercase or left out, and an empty text is accepted.
    EXPECT_EQ(store.SetSort("enter3 A,"), -1);
    EXPECT_EQ(store.SetSort("nosuch A"), -1);
    EXPECT_EQ(store.SetSort("enter3 = 'x' A"), -1);
    EXPECT_EQ(store.SetSort("enter3 X"), -1);
}

TEST_F(CodeStore, SortPutsNullsFirstAscendingAndLastDescending)
{
    // Null counts as lower than any text, so the row comes first going up and last going down.
    store.SetItem(2, u"enter3", std::nullopt);
    store.SetSort("enter3 A");
    store.Sort();
    EXPECT_EQ(seq().first(), "2");
    store.SetSort("enter3 D");
    store.Sort();
    EXPECT_EQ(seq().last(), "2");
}

TEST_F(CodeStore, FindInRanges)
{
    EXPECT_EQ(store.Find("enter3 = 'khe'", 1, 6), 1);
    EXPECT_EQ(store.Find("enter3 = 'khe'", 2, 6), 3);
    EXPECT_EQ(store.Find("enter3 = 'khe'", 4, 6), 5);
    EXPECT_EQ(store.Find("enter3 = 'khe'", 6, 6), 0);
    EXPECT_EQ(store.Find("enter3 = 'khe'", 2, 2), 0);
    // With the start above the end the search runs downwards, so the match nearest row 6 is found
    // first, not row 1.
    EXPECT_EQ(store.Find("enter3 = 'khe'", 6, 1), 5);   // backwards
    EXPECT_EQ(store.Find("enter3 = 'khe'", 0, 100), 1); // clipped
    // A range wholly outside the rows is simply no match and gives 0. Negative results are kept
    // for expressions that cannot be read, so a caller can tell the two apart.
    EXPECT_EQ(store.Find("enter3 = 'khe'", 7, 9), 0);
    EXPECT_EQ(store.Find("enter3 = 'zz'", 1, 6), 0);
    EXPECT_LT(store.Find("enter3 = 'khe", 1, 6), 0);
    EXPECT_LT(store.Find("nosuch = 'khe'", 1, 6), 0);
}

TEST_F(CodeStore, FindSkipsSetAsideRowsAndCountsInCurrentOrder)
{
    store.SetFilter("flag = '1'");
    store.Filter();
    store.SetSort("len(enter3) A");
    store.Sort();
    // rows now: f(k) b(kh) d(ab) a(khe) e(khe)
    EXPECT_EQ(store.Find("hz = \"c\"", 1, store.RowCount()), 0);
    // b and d both have length 2 and keep their load order, as do a and e with length 3, which
    // puts e in row 5 and the first khe in row 4.
    EXPECT_EQ(store.Find("hz = \"e\"", 1, store.RowCount()), 5);
    EXPECT_EQ(store.Find("enter3 = 'khe'", 1, store.RowCount()), 4);
}

TEST_F(CodeStore, ReadsAndWritesCells)
{
    EXPECT_EQ(store.GetItemString(1, u"HZ"), QString("a"));
    // A row or column that does not exist reads as an empty text, not as null; null comes back
    // only for a cell that is null.
    EXPECT_EQ(store.GetItemString(0, u"hz"), QString(""));
    EXPECT_EQ(store.GetItemString(7, u"hz"), QString(""));
    EXPECT_EQ(store.GetItemString(1, u"nosuch"), QString(""));
    EXPECT_EQ(store.SetItem(1, u"hz", QString("z")), 1);
    EXPECT_EQ(store.GetItemString(1, u"hz"), QString("z"));
    EXPECT_EQ(store.SetItem(1, u"hz", std::nullopt), 1);
    EXPECT_EQ(store.GetItemString(1, u"hz"), std::nullopt);
    EXPECT_EQ(store.SetItem(9, u"hz", QString("z")), -1);
    EXPECT_EQ(store.SetItem(1, u"nosuch", QString("z")), -1);
    // Row 1 held z and is now null, so a hit here would come from an outdated index. Once row 3 is
    // given z, the same search has to find that one.
    EXPECT_EQ(store.Find("hz = 'z'", 1, 6), 0);  // the index sees the change
    store.SetItem(3, u"hz", QString("z"));
    EXPECT_EQ(store.Find("hz = 'z'", 1, 6), 3);
}

TEST_F(CodeStore, InsertRowAppendsOrInsertsWithNullCells)
{
    EXPECT_EQ(store.InsertRow(0), 7);
    EXPECT_EQ(store.GetItemString(7, u"hz"), std::nullopt);
    // The new row goes in front of row 2, which moves b from 2 to 3. Only 0 appends: with 8 rows,
    // asking for row 9 is refused.
    EXPECT_EQ(store.InsertRow(2), 2);
    EXPECT_EQ(store.RowCount(), 8);
    EXPECT_EQ(store.GetItemString(3, u"hz"), QString("b"));
    EXPECT_EQ(store.InsertRow(9), -1);
    EXPECT_EQ(store.InsertRow(-1), -1);
    // Rows 2 and 8 both have a null hz, and the forward search stops at the first.
    EXPECT_EQ(store.Find("isnull(hz)", 1, 8), 2);
    EXPECT_EQ(store.Reset(), 1);
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_EQ(store.Find("hz = 'a'", 1, 1), 0);
}

TEST_F(CodeStore, ResetAlsoDropsSetAsideRows)
{
    store.SetFilter("flag = '2'");
    store.Filter();
    store.Reset();
    // Clearing the filter would bring back the five rows set aside if Reset had dropped only the
    // visible one.
    store.SetFilter("");
    store.Filter();
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_EQ(store.FilteredCount(), 0);
}

TEST(Import, LineEndsMissingFieldsAndLiteralData)
{
    DataStore store({"a", "b", "c"});
    const QString text = "head1\thead2\r\n"
                         "x\ty\tz\r\n"
                         "\r\n"
                         "only\n"
                         "\"q\"\t~t\t'p'\textra\n"
                         "\tlast";
    EXPECT_EQ(store.ImportString(text, 2), 4);
    EXPECT_EQ(columnValues(store, "a"), QStringList({"x", "only", "\"q\"", ""}));
    // Fields missing at the end of a line become null, whereas the empty field before the tab in
    // the last line stays an empty text. The fourth field "extra" has no column and is dropped.
    EXPECT_EQ(columnValues(store, "b"), QStringList({"y", "<null>", "~t", "last"}));
    EXPECT_EQ(columnValues(store, "c"), QStringList({"z", "<null>", "'p'", "<null>"}));
    // Quotes and tildes in imported data are taken literally, but inside an expression "~~" stands
    // for one tilde, so '~~t' finds the cell "~t".
    EXPECT_EQ(store.Find("a = '\"q\"' and b = '~~t'", 1, 4), 3);
    // Appends to what is there.
    EXPECT_EQ(store.ImportString("n", 1), 1);
    EXPECT_EQ(store.RowCount(), 5);
    EXPECT_EQ(store.ImportString("", 1), 0);
}

TEST(Import, File)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString::fromUtf8("名\t值\r\n中\t1\r\n").toUtf8());
    // Closing writes out the buffered bytes before ImportFile opens the same path.
    f.close();
    DataStore store({"name", "value"});
    EXPECT_EQ(store.ImportFile(path, 2), 1);
    EXPECT_EQ(store.GetItemString(1, u"name"), QString::fromUtf8("中"));
    EXPECT_LT(store.ImportFile(dir.filePath("missing.txt"), 1), 0);
    // The failed import must leave the row loaded before it in place.
    EXPECT_EQ(store.RowCount(), 1);
}

TEST(Properties, ModifyAndDescribe)
{
    DataStore store({"as_code1", "as_hz1"});
    // "?" means a known property without a value; "!" means an unknown object or property, or a
    // text naming no property. The window's close_event tests for both before it saves a font.
    EXPECT_EQ(store.Describe("as_code1.Color"), "?");
    EXPECT_EQ(store.Modify("as_code1.Color='255'"), "");
    EXPECT_EQ(store.Describe("as_code1.Color"), "255");
    EXPECT_EQ(store.Describe("AS_CODE1.color"), "255");
    // One call may carry several changes separated by spaces, and an empty result means that no
    // change was refused.
    EXPECT_EQ(store.Modify("as_code1.Color='0' as_hz1.Font.Face='微软雅黑' as_hz1.Font.Height='-12'"), "");
    EXPECT_EQ(store.Describe("as_code1.Color"), "0");
    EXPECT_EQ(store.Describe("as_hz1.Font.Face"), QString::fromUtf8("微软雅黑"));
    EXPECT_EQ(store.Describe("as_hz1.Font.Height"), "-12");
    EXPECT_EQ(store.Modify("as_hz1.Font.Face='it~'s'"), "");
    EXPECT_EQ(store.Describe("as_hz1.Font.Face"), "it's");
    EXPECT_EQ(store.Describe("nosuch.Color"), "!");
    EXPECT_EQ(store.Describe("as_hz1.NoSuch"), "!");
    EXPECT_EQ(store.Describe("as_hz1"), "!");
}

TEST(Properties, RefusedChangeKeepsTheValue)
{
    DataStore store({"c"});
    store.Modify("c.Color='16711680' c.Font.Height='12'");
    const char* refused[] = {"c.Color='red'", "c.Color=''", "c.Font.Height='1.5'", "c.Font.Height='x'",
                             "c.NoSuch='1'", "nosuch.Color='1'", "c.Color='1", "c.Color", "Color='1'"};
    // The list covers values that are not whole numbers, unknown names, an open quote, a missing
    // value and a missing object. Both properties are read after each one, so a refusal that also
    // disturbed the other value would show.
    for (const char* change : refused) {
        EXPECT_NE(store.Modify(change), "") << change;
        EXPECT_EQ(store.Describe("c.Color"), "16711680") << change;
        EXPECT_EQ(store.Describe("c.Font.Height"), "12") << change;
    }
    // One refused change among good ones: the good ones are taken.
    EXPECT_NE(store.Modify("c.Color='255' c.Font.Height='big'"), "");
    EXPECT_EQ(store.Describe("c.Color"), "255");
    EXPECT_EQ(store.Describe("c.Font.Height"), "12");
}

TEST(Properties, DefinedPropertiesAndObjects)
{
    DataStore store({"c"});
    // t_1 is not a column; defining a property is enough to make it an object that Describe and
    // Modify accept. Names given here are later matched without regard to case.
    store.DefineProperty("t_1", "Visible", "1");
    store.DefineProperty("c", "Width", "100");
    EXPECT_EQ(store.Describe("t_1.Visible"), "1");
    EXPECT_EQ(store.Describe("c.Width"), "100");
    EXPECT_EQ(store.Modify("t_1.Visible='0' c.Width='7'"), "");
    EXPECT_EQ(store.Describe("t_1.visible"), "0");
    EXPECT_EQ(store.Describe("c.width"), "7");
}

TEST(Store, ChangeListenerAndNewDataObject)
{
    DataStore store({"a"});
    int calls = 0;
    store.SetChangeListener([&calls] { ++calls; });
    store.InsertRow(0);
    store.SetItem(1, u"a", QString("x"));
    store.SetFilter("a = 'x'");
    store.Filter();
    store.SetSort("a");
    store.Sort();
    store.Modify("a.Color='1'");
    // Seven calls are expected to give five notices, which fits one each for InsertRow, SetItem,
    // Filter, Sort and Modify, with SetFilter and SetSort only storing their expressions.
    EXPECT_EQ(calls, 5);
    // A new data object replaces the columns and clears the rows and properties. Column indexes
    // count from 0, unlike rows, and -1 means unknown.
    store.SetDataObject({"b", "c"});
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_EQ(store.ColumnIndex(u"C"), 1);
    EXPECT_EQ(store.ColumnIndex(u"a"), -1);
    EXPECT_EQ(store.Describe("a.Color"), "!");
    EXPECT_LT(store.Find("a = 'x'", 1, 1), 0);
}

TEST(Store, EmptyStoreNeverFails)
{
    DataStore store;
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_EQ(store.GetItemString(1, u"x"), QString(""));
    // Without columns there is nothing to hold the fields, so the import adds no row and reports
    // 0, not an error.
    EXPECT_EQ(store.ImportString("a\tb\n", 1), 0);
    EXPECT_EQ(store.SetFilter("x = 'a'"), -1);
    EXPECT_EQ(store.Filter(), 1);
    EXPECT_EQ(store.Sort(), 1);
    DataStore typed({"a"});
    // The range 1 to 0 is what a search from 1 to RowCount() becomes on an empty store; it must
    // mean no match, not a backward search.
    EXPECT_EQ(typed.Find("a = 'x'", 1, 0), 0);
    typed.SetSort("a");
    EXPECT_EQ(typed.Sort(), 1);
}

}  // namespace
