// The grid expression language against itself. A long-lived store, whose
// indexes are built along the way and whose compile caches are warm from
// every earlier input, and a fresh store that evaluates every row and has no
// index run the same operations: filters, sorts, finds over row ranges, cell
// changes, new rows, Modify and Describe. Every answer, every change
// notice and every row in view must agree.
//
// The input is a program: a byte chooses each operation, and expressions are
// built from the following bytes by the language's grammar (so most of them
// compile, and many take the indexes' paths), or taken as raw text.

#include "fuzz_support.h"

#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"

#include <memory>

namespace {

using pf::DataStore;
using pf::Value;

// Program turns the input's bytes into expressions, cells and row numbers. Pair holds both stores,
// compares what each call returns, counts change notices and keeps the log printed on a mismatch.
// Each input first brings the long-lived store to the state of a new one, fills both stores with
// the same rows and then runs up to 48 steps, comparing all rows in view after each. A value is
// drawn from the input once and handed to both stores, because a second draw would give them
// different arguments.
const QStringList Columns = {QStringLiteral("hz"), QStringLiteral("enter3"), QStringLiteral("flag"),
                             QStringLiteral("bz")};
// How an expression may name a column: names are matched ignoring case.
const char* const ColumnNames[] = {"hz", "enter3", "flag", "bz", "HZ", "Enter3", "FLAG", "bZ"};

// Texts for cells and literals: a few that many rows share, so that tests
// for equality and prefixes hit; wildcard, quote and tilde characters; a
// character outside the basic plane and a lone surrogate; blanks.
const QString Texts[] = {
    QString(),
    QStringLiteral("a"),
    QStringLiteral("b"),
    QStringLiteral("ab"),
    QStringLiteral("abc"),
    QStringLiteral("aab"),
    QStringLiteral("ba"),
    QStringLiteral("A"),
    QStringLiteral("1"),
    QStringLiteral("2"),
    QStringLiteral("10"),
    QStringLiteral("中"),
    QStringLiteral("中a"),
    QStringLiteral("/1横"),
    QStringLiteral("/2"),
    QString::fromUcs4(U"\U00020000"),
    QString::fromUcs4(U"a\U00020000b"),
    QString(QChar(0xD840)),
    QStringLiteral("%"),
    QStringLiteral("a%"),
    QStringLiteral("_"),
    QStringLiteral("a_c"),
    QStringLiteral("'"),
    QStringLiteral("\"q"),
    QStringLiteral("~"),
    QStringLiteral("~n"),
    QStringLiteral(" a"),
    QStringLiteral("a "),
    QStringLiteral("v"),
    QStringLiteral("abv"),
};

// Each generator spends input bytes on its choices. Nested calls pass a smaller depth, so building
// ends even when the input has run out and every choice reads as 0.
class Program {
public:
    explicit Program(fuzz::Input& in) : in_(in) {}

    // About one text in sixteen is raw input of up to 6 bytes, so it can hold tabs, line breaks or
    // anything else the table below lacks.
    QString text()
    {
        if (in_.chance(16))
            return in_.utf8(6);  // anything at all
        QString t = in_.pick(Texts);
        // The first entry of Texts is a null QString. It becomes an empty text here, so that a
        // null cell comes only from cell().
        return t.isNull() ? QString(QLatin1String("")) : t;
    }
    // About one cell in six is null. Once the input is used up every cell is null, because
    // chance() then sees 0.
    Value cell()
    {
        if (in_.chance(6))
            return std::nullopt;
        return text();
    }
    QString column() { return QString::fromLatin1(in_.pick(ColumnNames)); }
    // Three of the four cases quote a generated text, with the single quote or with the default
    // mark of pf::quoted, so both spellings reach the parser.
    QString literal()
    {
        const QString t = text();
        switch (in_.below(4)) {
        case 0: return pf::quoted(t, QLatin1Char('\''));
        case 1: return pf::quoted(t);
        case 2: return QStringLiteral("'~n~t~r~~'");  // the escapes
        default: return pf::quoted(t, QLatin1Char('\''));
        }
    }
    QString number()
    {
        // Used as lengths and positions too, so these include zero, a negative, fractions and a
        // number too large for 32 bits.
        static const char* const numbers[] = {"0", "1", "2", "3", "4", "-1", "1.5", "0.5", "100000000000", "2.0"};
        return QString::fromLatin1(in_.pick(numbers));
    }
    // Counts code points, not UTF-16 units: "a", U+20000, "b" gives 3 although the QString's size
    // is 4. A prefix test built with size() would ask for one character too many.
    static QString countOf(const QString& literalText) { return QString::number(literalText.toUcs4().size()); }

    QString textExpr(int depth)
    {
        // At depth 0 only a column or a literal is left, which ends the recursion.
        if (depth <= 0)
            return in_.chance(2) ? column() : literal();
        switch (in_.below(9)) {
        // One arg call fills all places in a single pass. Chained calls would scan the inserted
        // operand again and replace a "%1" that raw text brought in.
        case 0: return QStringLiteral("left(%1, %2)").arg(textExpr(depth - 1), numExpr(depth - 1));
        case 1: return QStringLiteral("right(%1, %2)").arg(textExpr(depth - 1), numExpr(depth - 1));
        case 2:
            return in_.chance(2) ? QStringLiteral("mid(%1, %2)").arg(textExpr(depth - 1), numExpr(depth - 1))
                                 : QStringLiteral("mid(%1, %2, %3)")
                                       .arg(textExpr(depth - 1), numExpr(depth - 1), numExpr(depth - 1));
        case 3: {
            static const char* const unary[] = {"upper", "lower", "trim", "lefttrim", "righttrim"};
            return QStringLiteral("%1(%2)").arg(QLatin1String(in_.pick(unary)), textExpr(depth - 1));
        }
        // No parentheses are added, so the language's own precedence and grouping decide what a
        // nested sum means. Case 5 supplies explicit ones.
        case 4: return QStringLiteral("%1 + %2").arg(textExpr(depth - 1), textExpr(depth - 1));
        case 5: return QStringLiteral("(%1)").arg(textExpr(depth - 1));
        case 6: return literal();
        default: return column();
        }
    }
    QString numExpr(int depth)
    {
        if (depth <= 0)
            return number();
        switch (in_.below(8)) {
        case 0: return QStringLiteral("len(%1)").arg(textExpr(depth - 1));
        case 1:
            return in_.chance(2) ? QStringLiteral("pos(%1, %2)").arg(textExpr(depth - 1), textExpr(depth - 1))
                                 : QStringLiteral("pos(%1, %2, %3)")
                                       .arg(textExpr(depth - 1), textExpr(depth - 1), numExpr(depth - 1));
        case 2: {
            // Operands go in bare: "1 + 2" times "3" is written "1 + 2 * 3". Division by a zero
            // operand can occur, and both stores must then give the same answer.
            static const char* const ops[] = {"+", "-", "*", "/"};
            return QStringLiteral("%1 %2 %3").arg(numExpr(depth - 1), QLatin1String(in_.pick(ops)), numExpr(depth - 1));
        }
        // With the operand "-1" this writes "--1", so doubled signs reach the parser as well.
        case 3: return QStringLiteral("-%1").arg(numExpr(depth - 1));
        case 4: return QStringLiteral("(%1)").arg(numExpr(depth - 1));
        default: return number();
        }
    }
    QString comparison()
    {
        static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
        return QLatin1String(in_.pick(ops));
    }

    // A condition; the first cases are the shapes the indexes answer.
    QString condition(int depth)
    {
        // Depth 0 allows only cases 0 to 8, which hold no further condition. Above that, cases 9
        // to 13 join, negate or bracket smaller ones, with "and" taking two of the fourteen.
        const int choice = in_.below(depth > 0 ? 14 : 9);
        switch (choice) {
        case 0: return QStringLiteral("%1 = %2").arg(column(), literal());
        case 1: return QStringLiteral("%1 = %2").arg(literal(), column());
        case 2: {
            const QString t = text();
            // Three times in four the length fits the text, so the test can hold: "ab" gives
            // left(hz, 2) = "ab". Otherwise the length is arbitrary, and left(hz, 1) = "ab" can
            // match nothing.
            const QString n = in_.chance(4) ? number() : countOf(t);
            return in_.chance(2) ? QStringLiteral("left(%1, %2) = %3").arg(column(), n, pf::quoted(t))
                                 : QStringLiteral("%3 = left(%1, %2)").arg(column(), n, pf::quoted(t));
        }
        case 3: {
            const QString t = pf::quoted(text(), QLatin1Char('\''));
            // A position of 1 means that the column begins with the text, with the start left out
            // or given as 1. The last form takes any start and result, so it is often no prefix
            // test at all.
            switch (in_.below(3)) {
            case 0: return QStringLiteral("pos(%1, %2) = 1").arg(column(), t);
            case 1: return QStringLiteral("pos(%1, %2, 1) = 1").arg(column(), t);
            default: return QStringLiteral("pos(%1, %2, %3) = %4").arg(column(), t, number(), number());
            }
        }
        case 4: return QStringLiteral("%1 like %2").arg(column(), literal());
        case 5: return QStringLiteral("%1 not like %2").arg(textExpr(1), literal());
        case 6: return QStringLiteral("isnull(%1)").arg(in_.chance(2) ? column() : textExpr(1));
        case 7: return QStringLiteral("%1 %2 %3").arg(textExpr(1), comparison(), textExpr(1));
        case 8: return QStringLiteral("%1 %2 %3").arg(numExpr(2), comparison(), numExpr(2));
        case 9:
        case 10: return QStringLiteral("%1 and %2").arg(condition(depth - 1), condition(depth - 1));
        case 11: return QStringLiteral("%1 or %2").arg(condition(depth - 1), condition(depth - 1));
        // The inner condition is not bracketed: "not a = b or c = d" leaves it to precedence how
        // far the "not" reaches.
        case 12: return QStringLiteral("not %1").arg(condition(depth - 1));
        default: return QStringLiteral("(%1)").arg(condition(depth - 1));
        }
    }

    // One to three keys, half of the draws being plain columns. A direction may be missing or in
    // lower case, and a column may occur twice.
    QString sortKeys()
    {
        QStringList keys;
        const int n = 1 + in_.below(3);
        for (int i = 0; i < n; ++i) {
            QString key;
            switch (in_.below(4)) {
            case 0: key = textExpr(1); break;
            case 1: key = numExpr(2); break;
            default: key = column(); break;
            }
            static const char* const directions[] = {"", " A", " D", " a", " d"};
            keys << key + QLatin1String(in_.pick(directions));
        }
        return keys.join(QStringLiteral(", "));
    }

    QString modification()
    {
        // Mixes names in other case and a name nobody defines with values of odd form, such as an
        // unclosed quote and 4294967296, which is one more than 32 unsigned bits hold. Both stores
        // must answer each change list alike, accepted or not.
        static const char* const properties[] = {"Color", "Font.Face", "Font.Height", "Protect", "color", "Nothing"};
        static const char* const values[] = {"'255'", "\"0\"", "12", "'x~'y'", "-3", "'宋体'", "'1e3'", "4294967296",
                                             "' 7 '", "'"};
        QStringList changes;
        const int n = 1 + in_.below(3);
        for (int i = 0; i < n; ++i) {
            // t_1 is an object that is not a column; about one change in five goes to it.
            const QString object = in_.chance(5) ? QStringLiteral("t_1") : column();
            changes << QStringLiteral("%1.%2=%3").arg(object, QLatin1String(in_.pick(properties)),
                                                      QLatin1String(in_.pick(values)));
        }
        return changes.join(in_.chance(2) ? QStringLiteral(" ") : QStringLiteral("  "));
    }
    QString description()
    {
        static const char* const properties[] = {"Color", "Font.Face", "Font.Height", "Protect", "Text", "x"};
        const QString object = in_.chance(5) ? QStringLiteral("t_1") : column();
        return QStringLiteral("%1.%2").arg(object, QLatin1String(in_.pick(properties)));
    }

    // Aims at both ends of the table. With 50 rows, case 0 gives -1 to 2, case 1 gives 49 to 52,
    // case 2 a row from 1 to 50, and the last case anything from -8 to 247. Numbers outside the
    // table are wanted, since both stores must treat them alike.
    long rowNumber(long rows)
    {
        static const long offsets[] = {-1, 0, 1, 2};
        switch (in_.below(4)) {
        case 0: return in_.pick(offsets);
        case 1: return rows + in_.pick(offsets);
        case 2: return 1 + in_.below(static_cast<int>(std::max(1L, rows)));
        default: return in_.byte() - 8;
        }
    }

    // Lines of tab-separated fields (none holds a tab or a line break).
    QString importLines(int count)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i) {
            QStringList fields;
            // Zero to five fields against four columns give empty, short, full and overlong lines.
            const int n = in_.below(6);
            for (int f = 0; f < n; ++f) {
                QString t = text();
                // Raw text may hold these characters, and one left in would split the field or the
                // line.
                t.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
                fields << t;
            }
            lines << fields.join(QLatin1Char('\t'));
        }
        return lines.join(in_.chance(2) ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    }

    // The same Input that the main function draws from, so both advance one position and no byte
    // is used twice.
    fuzz::Input& in_;
};

// The two stores side by side; every operation runs on both.
class Pair {
public:
    // The listeners capture this, so a Pair must stay where it was made and must end before its
    // stores do.
    Pair(DataStore& indexed, DataStore& plain) : a_(indexed), b_(plain)
    {
        a_.SetChangeListener([this] { ++noticesA_; });
        b_.SetChangeListener([this] { ++noticesB_; });
    }
    // The long-lived store outlasts this object. A listener left on it would be called by a later
    // input and count into a Pair that no longer exists.
    ~Pair()
    {
        a_.SetChangeListener({});
        b_.SetChangeListener({});
    }

    // Each step logs its operation before running it, so on a mismatch the last line names the
    // operation that caused it.
    void log(const QString& line) { log_ << line; }

    // Both results must have the same type, and describe() needs a fitting overload for it.
    template <typename T>
    void same(const QString& what, const T& fromIndexed, const T& fromPlain)
    {
        if (!(fromIndexed == fromPlain))
            fail(QStringLiteral("%1: %2 with indexes, %3 without").arg(what, describe(fromIndexed), describe(fromPlain)));
    }

    // Both stores show the same rows in the same order, with the same cells.
    void compareRows()
    {
        // The counts come first because the loop below takes its bound from one store and reads
        // both.
        same(QStringLiteral("RowCount"), a_.RowCount(), b_.RowCount());
        same(QStringLiteral("FilteredCount"), a_.FilteredCount(), b_.FilteredCount());
        // Totals since the Pair was made, compared after each step, so a notice sent by one store
        // alone shows up at once.
        same(QStringLiteral("change notices"), noticesA_, noticesB_);
        for (long r = 1; r <= a_.RowCount(); ++r)
            for (const QString& c : Columns) {
                const Value x = a_.GetItemString(r, c);
                const Value y = b_.GetItemString(r, c);
                // A null and an empty text are different values here, and fuzz::shown prints them
                // differently.
                if (x != y)
                    fail(QStringLiteral("row %1 column %2: %3 with indexes, %4 without")
                             .arg(r)
                             .arg(c, fuzz::shown(x), fuzz::shown(y)));
            }
    }

    [[noreturn]] void fail(const QString& what) const
    {
        // Prints every operation so far, which lets a failure be followed without decoding the
        // input, and then aborts.
        fuzz::fail(what, QStringLiteral("after:\n  ") + log_.join(QStringLiteral("\n  ")));
    }

    DataStore& a_;
    DataStore& b_;

private:
    static QString describe(long v) { return QString::number(v); }
    static QString describe(int v) { return QString::number(v); }
    static QString describe(const QString& v) { return fuzz::shown(v); }

    QStringList log_;
    // Both start at 0 with each Pair. The calls that prepare the stores run before it exists and
    // are not counted.
    int noticesA_ = 0;
    int noticesB_ = 0;
};

// Must run on both stores, once for each, because the answers of Modify and Describe are compared.
void defineProperties(DataStore& store)
{
    store.DefineProperty(QStringLiteral("hz"), QStringLiteral("Protect"), QStringLiteral("0"));
    store.DefineProperty(QStringLiteral("t_1"), QStringLiteral("Text"), QStringLiteral("x"));
}

// Every property of every object set, so that what an earlier input left in
// the long-lived store is the same as what the fresh store starts from.
const QString& primedProperties()
{
    static const QString changes = [] {
        QStringList all;
        // For hz this gives hz.Color='0' hz.Font.Face='' hz.Font.Height='0'.
        for (const QString& c : Columns)
            all << c + QStringLiteral(".Color='0' ") + c + QStringLiteral(".Font.Face='' ") + c +
                       QStringLiteral(".Font.Height='0'");
        // A property that a step can change but that is absent from this list would keep its value
        // from an earlier input and show up as a false mismatch.
        all << QStringLiteral("hz.Protect='0' t_1.Text='x' t_1.Color='0' t_1.Font.Face='' t_1.Font.Height='0'");
        return all.join(QLatin1Char(' '));
    }();
    return changes;
}

// Made on the first input and never deleted, so its caches carry over from one input to the next.
DataStore& longLived()
{
    static DataStore* store = [] {
        auto* s = new DataStore(Columns);
        defineProperties(*s);
        return s;
    }();
    return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    Program gen(in);

    DataStore& indexed = longLived();
    // These four calls undo what the previous input left behind. Any remainder would differ from
    // the fresh store and be reported although neither way of evaluating is wrong.
    indexed.Reset();
    indexed.SetFilter(QString());
    indexed.SetSort(QString());
    indexed.Modify(primedProperties());

    DataStore plain(Columns);
    // Set before the first expression runs, so every answer of this store comes from looking at
    // the rows themselves.
    plain.SetUseIndexes(false);
    defineProperties(plain);
    plain.Modify(primedProperties());

    // Declared after both stores and so destroyed before the fresh one, which its destructor still
    // needs.
    Pair both(indexed, plain);
    // Both calls stand as arguments, so both stores have done the operation before the results are
    // compared.
    auto same = [&both](const QString& what, auto x, auto y) { both.same(what, x, y); };

    // The rows: many, so that the indexes are worth taking.
    const int rows = in.below(4) == 0 ? in.below(8) : 20 + in.below(100);
    // Each row draws four cells of at least one byte while the input lasts, so a short input may
    // be used up here and run no step.
    for (int r = 0; r < rows; ++r) {
        same(QStringLiteral("InsertRow"), indexed.InsertRow(0), plain.InsertRow(0));
        for (const QString& c : Columns) {
            const Value v = gen.cell();
            // A null draw sets nothing and leaves the cell as InsertRow made it. The row number r
            // + 1 counts on InsertRow(0) adding at the end.
            if (v)
                same(QStringLiteral("SetItem"), indexed.SetItem(r + 1, c, v), plain.SetItem(r + 1, c, v));
        }
    }
    both.log(QStringLiteral("%1 rows").arg(rows));
    both.compareRows();

    // A step may begin with one byte left; its remaining choices then read as 0.
    for (int step = 0; step < 48 && !in.empty(); ++step) {
        switch (in.below(16)) {
        case 0:
        case 1:
        case 2: {
            // About one in twelve is raw text, which may not compile. The stores must then refuse
            // it with the same result.
            const QString e = in.chance(12) ? in.utf8(24) : gen.condition(3);
            both.log(QStringLiteral("filter ") + e);
            same(QStringLiteral("SetFilter"), indexed.SetFilter(e), plain.SetFilter(e));
            // Runs even after a refused SetFilter, so the stores must also agree on which filter
            // is then in force.
            same(QStringLiteral("Filter"), indexed.Filter(), plain.Filter());
            break;
        }
        case 3: {
            both.log(QStringLiteral("filter none"));
            same(QStringLiteral("SetFilter"), indexed.SetFilter(QString()), plain.SetFilter(QString()));
            same(QStringLiteral("Filter"), indexed.Filter(), plain.Filter());
            break;
        }
        case 4: {
            // A filter set now and applied later, after other operations.
            const QString e = gen.condition(2);
            both.log(QStringLiteral("set filter ") + e);
            same(QStringLiteral("SetFilter"), indexed.SetFilter(e), plain.SetFilter(e));
            break;
        }
        case 5:
        case 6: {
            const QString keys = in.chance(12) ? in.utf8(16) : gen.sortKeys();
            both.log(QStringLiteral("sort ") + keys);
            same(QStringLiteral("SetSort"), indexed.SetSort(keys), plain.SetSort(keys));
            // The rows are compared place by place afterwards, so rows with equal keys must come
            // out in the same order too.
            same(QStringLiteral("Sort"), indexed.Sort(), plain.Sort());
            break;
        }
        case 7:
        case 8:
        case 9: {
            const QString e = in.chance(12) ? in.utf8(24) : gen.condition(2);
            // Taking the count from one store is enough, since the last comparison found both
            // equal. The two ends are drawn apart, so a range may be backwards or reach outside
            // the table.
            const long count = indexed.RowCount();
            const long first = gen.rowNumber(count);
            const long last = gen.rowNumber(count);
            both.log(QStringLiteral("find %1 from %2 to %3").arg(e).arg(first).arg(last));
            same(QStringLiteral("Find"), indexed.Find(e, first, last), plain.Find(e, first, last));
            break;
        }
        case 10:
        case 11: {
            const long row = gen.rowNumber(indexed.RowCount());
            const QString c = gen.column();
            // A null can be written over a text here, unlike in the first filling, where null
            // draws are left out.
            const Value v = gen.cell();
            both.log(QStringLiteral("set row %1 %2 to %3").arg(row).arg(c, fuzz::shown(v)));
            same(QStringLiteral("SetItem"), indexed.SetItem(row, c, v), plain.SetItem(row, c, v));
            break;
        }
        case 12: {
            const long before = gen.rowNumber(indexed.RowCount());
            both.log(QStringLiteral("insert before %1").arg(before));
            same(QStringLiteral("InsertRow"), indexed.InsertRow(before), plain.InsertRow(before));
            break;
        }
        case 13: {
            // At most seven lines, and the first line to take is 0, 1 or 2, so it can lie past the
            // end of the text.
            const QString lines = gen.importLines(in.below(8));
            const int firstLine = in.below(3);
            both.log(QStringLiteral("import from line %1: %2").arg(firstLine).arg(fuzz::shown(lines)));
            same(QStringLiteral("ImportString"), indexed.ImportString(lines, firstLine),
                 plain.ImportString(lines, firstLine));
            break;
        }
        case 14: {
            const QString changes = in.chance(8) ? in.utf8(24) : gen.modification();
            both.log(QStringLiteral("modify ") + changes);
            same(QStringLiteral("Modify"), indexed.Modify(changes), plain.Modify(changes));
            break;
        }
        default: {
            // Describe is meant to read only, and the comparison below still checks that the rows
            // and notices of the two stores agree.
            const QString what = in.chance(8) ? in.utf8(12) : gen.description();
            both.log(QStringLiteral("describe ") + what);
            same(QStringLiteral("Describe"), indexed.Describe(what), plain.Describe(what));
            break;
        }
        }
        // Done after every step, so a difference is caught at the operation that made it and not
        // several steps later.
        both.compareRows();
    }
    return 0;
}
