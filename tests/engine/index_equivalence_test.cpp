// Filters, sorts and finds answered through the indexes must give exactly what
// evaluating every row gives. A store with indexes, a store without, and a
// plain model of the rules run the same random operations side by side.

#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

using pf::DataStore;
using pf::Value;
using Tri = std::optional<bool>;  // nullopt: null
using Cells = std::vector<Value>;

// Generates random conditions as pairs, an expression text for the stores and a function giving
// the same answer for the model, and checks that all three agree. Each step applies one random
// filter, sort, find, edit or insert to both stores and the model, then compares the visible rows,
// so state builds up and later steps depend on earlier ones. A final test drops the model and
// compares the two stores on a larger table. Fixed seeds make a run repeatable.
const QStringList kColumns = {"c0", "c1", "c2"};

// Matches s from i against p from j. A percent sign first tries to take nothing, then takes one
// character and stays on the same j. The number of paths grows quickly with text length and
// percent signs, which is bearable for words of up to three letters.
bool naiveLike(const QString& s, int i, const QString& p, int j)
{
    if (j == p.size())
        return i == s.size();
    if (p[j] == '%')
        return naiveLike(s, i, p, j + 1) || (i < s.size() && naiveLike(s, i + 1, p, j));
    if (i == s.size())
        return false;
    return (p[j] == '_' || p[j] == s[i]) && naiveLike(s, i + 1, p, j + 1);
}

// Both members must express the same rule, nulls included; if they drift apart, even the store
// without indexes fails against the model.
struct Condition {
    QString text;
    std::function<Tri(const Cells&)> eval;
};

// Draws share one engine, so adding or removing a draw changes everything generated after it for
// the same seed.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // Gives 0 to n - 1, so n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Both lengths are inclusive. Four letters give just 1 + 4 + 16 + 64 = 85 words of up to three
    // letters, so columns of 150 or more rows are bound to hold duplicates, which makes ties and
    // multiple hits common.
    QString word(int minLength, int maxLength)
    {
        const int n = minLength + below(maxLength - minLength + 1);
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u"abcd"[below(4)]);
        return s;
    }
    Value cell()
    {
        if (below(8) == 0)
            return std::nullopt;
        return word(0, 3);
    }

    // A null cell makes the result null in every shape but isnull. The functions capture by value
    // because they outlive the locals they are built from.
    Condition simple()
    {
        const int c = below(3);
        const QString col = kColumns[c];
        switch (below(9)) {
        case 0: {
            const QString lit = word(0, 3);
            return {col + " = " + pf::quoted(lit), [c, lit](const Cells& r) -> Tri {
                        if (!r[c]) return std::nullopt;
                        return *r[c] == lit;
                    }};
        }
        case 1: {
            const QString lit = word(1, 3);
            // Puts the literal first, drops the spaces and uppercases the column, none of which
            // may change the answer.
            return {pf::quoted(lit, '\'') + "=" + col.toUpper(), [c, lit](const Cells& r) -> Tri {
                        if (!r[c]) return std::nullopt;
                        return *r[c] == lit;
                    }};
        }
        case 2: {
            const QString lit = word(1, 3);
            // Usually n is the literal's length, a real prefix test. The rest of the time it may
            // differ: with n = 2, 'abc' can never match, and with n = 3, 'ab' matches just the
            // cell ab.
            const int n = below(4) == 0 ? below(4) : int(lit.size());
            return {"left(" + col + ", " + QString::number(n) + ") = " + pf::quoted(lit, '\''),
                    [c, lit, n](const Cells& r) -> Tri {
                        if (!r[c]) return std::nullopt;
                        return r[c]->left(n) == lit;
                    }};
        }
        case 3: {
            const QString lit = word(1, 2);
            const int one = below(4) == 0 ? 2 : 1;
            return {"pos(" + col + ", " + pf::quoted(lit) + ") = " + QString::number(one),
                    [c, lit, one](const Cells& r) -> Tri {
                        if (!r[c]) return std::nullopt;
                        // indexOf is -1 when nothing is found, which becomes 0 and matches neither
                        // 1 nor 2. It reports the first occurrence: for 'a' in aab the position is
                        // 1, so a test for 2 fails.
                        return r[c]->indexOf(lit) + 1 == one;
                    }};
        }
        case 4: {
            QString pattern = word(0, 2);
            // For the word ab the shapes are ab%, %ab, ab_% and ab%%. The third needs at least one
            // more character, so it rejects ab itself although it starts like a prefix pattern.
            const int shape = below(4);
            if (shape == 0) pattern += "%";
            if (shape == 1) pattern = "%" + pattern;
            if (shape == 2) pattern += "_%";
            if (shape == 3) pattern += "%%";
            return {col + " like " + pf::quoted(pattern, '\''), [c, pattern](const Cells& r) -> Tri {
                        if (!r[c]) return std::nullopt;
                        return naiveLike(*r[c], 0, pattern, 0);
                    }};
        }
        case 5: {
            const int n = below(5);
            return {"len(" + col + ") < " + QString::number(n), [c, n](const Cells& r) -> Tri {
                        if (!r[c]) return std::nullopt;
                        return r[c]->size() < n;
                    }};
        }
        case 6: {
            const QString lit = word(0, 2);
            return {col + " <> " + pf::quoted(lit), [c, lit](const Cells& r) -> Tri {
                        if (!r[c]) return std::nullopt;
                        return *r[c] != lit;
                    }};
        }
        case 7: {
            const QString lit = word(0, 3);
            return {col + " >= " + pf::quoted(lit), [c, lit](const Cells& r) -> Tri {
                        if (!r[c]) return std::nullopt;
                        // This compares UTF-16 units, which agrees with code point order for the
                        // letters a to d.
                        return QString::compare(*r[c], lit) >= 0;
                    }};
        }
        default:
            return {"isnull(" + col + ")", [c](const Cells& r) -> Tri { return !r[c].has_value(); }};
        }
    }

    Condition conjunct()
    {
        const int k = below(6);
        if (k == 0) {
            Condition a = simple(), b = simple();
            return {"(" + a.text + " or " + b.text + ")", [a, b](const Cells& r) -> Tri {
                        const Tri x = a.eval(r), y = b.eval(r);
                        // An empty optional equals neither true nor false, so this asks for a
                        // definite true. It must come before the null check, because true or null
                        // is true.
                        if (x == true || y == true) return true;
                        if (!x || !y) return std::nullopt;
                        return false;
                    }};
        }
        if (k == 1) {
            Condition a = simple();
            return {"not (" + a.text + ")", [a](const Cells& r) -> Tri {
                        const Tri x = a.eval(r);
                        if (!x) return std::nullopt;
                        return !*x;
                    }};
        }
        return simple();
    }

    Condition condition()
    {
        Condition all = conjunct();
        for (int n = below(3); n > 0; --n) {
            Condition b = conjunct();
            // The condition so far is copied into the new function before all is overwritten. A
            // definite false is tested first, since false and null is false.
            all = {all.text + " and " + b.text, [a = all, b](const Cells& r) -> Tri {
                       const Tri x = a.eval(r), y = b.eval(r);
                       if (x == false || y == false) return false;
                       if (!x || !y) return std::nullopt;
                       return true;
                   }};
        }
        return all;
    }

private:
    std::mt19937 rng_;
};

// The rules written out plainly: one row order over all rows, a flag for
// the rows set aside.
struct Model {
    // Ids are indexes into this vector and stay fixed, because rows are added at the end and never
    // removed.
    std::vector<Cells> cells;  // by row id
    // Holds every id once, hidden rows included, so those keep a place for when a later filter
    // shows them.
    std::vector<int> order;    // row ids
    std::vector<bool> aside;   // by row id

    std::vector<int> visible() const
    {
        std::vector<int> out;
        for (int id : order)
            if (!aside[id])
                out.push_back(id);
        return out;
    }
    void filter(const Condition& c)
    {
        // Goes over all rows, not just the visible ones, so a new filter replaces the last one
        // instead of narrowing it. A null result sets the row aside just like false.
        for (std::size_t id = 0; id < cells.size(); ++id)
            aside[id] = c.eval(cells[id]) != true;
    }
    void sort(const std::vector<std::pair<int, bool>>& keys)
    {
        // Stable, so rows equal on every key keep their earlier order. Null ranks below any text,
        // and descending reverses that too: null against a gives cmp -1, which puts null last.
        // Hidden rows are sorted along with the rest.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (auto [col, descending] : keys) {
                const Value& x = cells[a][col];
                const Value& y = cells[b][col];
                int cmp = 0;
                if (!x || !y)
                    cmp = (!x && !y) ? 0 : (!x ? -1 : 1);
                else
                    cmp = QString::compare(*x, *y);
                if (cmp != 0)
                    return descending ? cmp > 0 : cmp < 0;
            }
            return false;
        });
    }
    long find(const Condition& c, long first, long last) const
    {
        const std::vector<int> v = visible();
        const long n = static_cast<long>(v.size());
        // A first row beyond the last one searches backward. Ends are clamped to the existing
        // rows: with 5 rows, 7 to 2 tries 5, 4, 3, 2. With no rows neither loop runs and the
        // result is 0.
        if (first <= last) {
            for (long r = std::max(1L, first); r <= std::min(n, last); ++r)
                if (c.eval(cells[v[r - 1]]) == true)
                    return r;
        } else {
            for (long r = std::min(n, first); r >= std::max(1L, last); --r)
                if (c.eval(cells[v[r - 1]]) == true)
                    return r;
        }
        return 0;
    }
    long insert(long before)
    {
        const int id = static_cast<int>(cells.size());
        cells.push_back(Cells(kColumns.size()));
        aside.push_back(false);
        // Taken before the id enters order, so it does not count the new row; hence the + 1 below.
        // The row starts all null and visible, whatever filter was applied before.
        const std::vector<int> v = visible();
        if (before == 0) {
            order.push_back(id);
            return static_cast<long>(v.size()) + 1;
        }
        // Places the id directly before the visible row it names, so hidden rows in front of that
        // one stay in front of the new row too.
        order.insert(std::find(order.begin(), order.end(), v[before - 1]), id);
        return before;
    }
};

// One line per row, "a|b|-" with - for a null cell, to compare and print.
std::string rowText(const Cells& row)
{
    QStringList parts;
    for (const Value& v : row)
        parts << (v ? *v : QStringLiteral("-"));
    return parts.join('|').toStdString();
}

std::vector<std::string> storeRows(const DataStore& store)
{
    std::vector<std::string> out;
    for (long r = 1; r <= store.RowCount(); ++r) {
        Cells row;
        for (const QString& c : kColumns)
            row.push_back(store.GetItemString(r, c));
        out.push_back(rowText(row));
    }
    return out;
}

std::vector<std::string> modelRows(const Model& m)
{
    std::vector<std::string> out;
    for (int id : m.visible())
        out.push_back(rowText(m.cells[id]));
    return out;
}

class IndexEquivalence : public ::testing::TestWithParam<unsigned> {};

TEST_P(IndexEquivalence, RandomOperationsMatchPlainEvaluation)
{
    Generator gen(GetParam());
    DataStore indexed(kColumns), plain(kColumns);
    plain.SetUseIndexes(false);
    Model model;

    const int initialRows = 150 + gen.below(300);
    QString text;
    for (int i = 0; i < initialRows; ++i) {
        Cells row;
        QStringList fields;
        for (int c = 0; c < kColumns.size(); ++c) {
            // The first column has at least one letter, so no line is blank even when cut down to
            // that field.
            const QString w = gen.word(c == 0 ? 1 : 0, 3);
            row.push_back(c == 1 && w.isEmpty() ? Value() : Value(w));
            fields << w;
        }
        // An empty last-but-one field stays empty; a missing trailing field is null.
        QString line = fields.join('\t');
        // A null in the second column can be written just by ending the line early, which makes
        // the third null as well: ab, nothing, cd is imported as the line ab and modelled as
        // ab|-|-.
        if (!row[1]) {
            line = fields[0];
            row[2].reset();
        }
        text += line + "\n";
        model.cells.push_back(row);
        model.order.push_back(i);
        model.aside.push_back(false);
    }
    ASSERT_EQ(indexed.ImportString(text, 1), initialRows);
    ASSERT_EQ(plain.ImportString(text, 1), initialRows);
    ASSERT_EQ(storeRows(indexed), modelRows(model));

    for (int step = 0; step < 300; ++step) {
        const int op = gen.below(10);
        SCOPED_TRACE(step);
        // Out of ten draws, three filter, two sort, three find, one edits and one inserts. An edit
        // drawn while no row is visible falls through to the insert.
        if (op <= 2) {
            const Condition c = gen.condition();
            SCOPED_TRACE(qPrintable(c.text));
            ASSERT_EQ(indexed.SetFilter(c.text), 1);
            ASSERT_EQ(plain.SetFilter(c.text), 1);
            indexed.Filter();
            plain.Filter();
            model.filter(c);
        } else if (op <= 4) {
            std::vector<std::pair<int, bool>> keys;
            QStringList parts;
            // One time in three there are two keys. They may name the same column, in which case
            // the second never decides.
            for (int n = 1 + (gen.below(3) == 0); n > 0; --n) {
                const int col = gen.below(3);
                const int dir = gen.below(3);
                keys.push_back({col, dir == 2});
                parts << kColumns[col] + (dir == 0 ? "" : dir == 1 ? " A" : " d");
            }
            const QString sort = parts.join(", ");
            SCOPED_TRACE(qPrintable(sort));
            ASSERT_EQ(indexed.SetSort(sort), 1);
            ASSERT_EQ(plain.SetSort(sort), 1);
            indexed.Sort();
            plain.Sort();
            model.sort(keys);
        } else if (op <= 7) {
            const Condition c = gen.condition();
            const long n = indexed.RowCount();
            long first = 1 + gen.below(int(n) + 2), last = 1 + gen.below(int(n) + 2);
            // Half the searches cover the whole table. With no visible rows this becomes 1 to 0,
            // which must find nothing.
            if (gen.below(2) == 0) {
                first = 1;
                last = n;
            }
            SCOPED_TRACE(qPrintable(c.text));
            const long expected = model.find(c, first, last);
            ASSERT_EQ(indexed.Find(c.text, first, last), expected) << first << ".." << last;
            ASSERT_EQ(plain.Find(c.text, first, last), expected) << first << ".." << last;
        } else if (op == 8 && indexed.RowCount() > 0) {
            const long row = 1 + gen.below(int(indexed.RowCount()));
            const int col = gen.below(3);
            const Value v = gen.cell();
            indexed.SetItem(row, kColumns[col], v);
            plain.SetItem(row, kColumns[col], v);
            // Changes the cell and nothing else: the row keeps its place and stays visible even if
            // it no longer meets the filter or sort. Later operations must see the new value.
            model.cells[model.visible()[row - 1]][col] = v;
        } else {
            const long before = gen.below(int(indexed.RowCount()) + 1);
            const long expected = model.insert(before);
            ASSERT_EQ(indexed.InsertRow(before), expected);
            ASSERT_EQ(plain.InsertRow(before), expected);
        }
        // Compared after finds as well, which must leave the rows as they were. A mismatch in
        // plain points to the rules themselves, one in indexed alone to the indexes.
        const auto expectedRows = modelRows(model);
        ASSERT_EQ(storeRows(plain), expectedRows);
        ASSERT_EQ(storeRows(indexed), expectedRows);
    }
}

// The upper bound is excluded, so the seeds are 1 to 40.
INSTANTIATE_TEST_SUITE_P(Seeds, IndexEquivalence, ::testing::Range(1u, 41u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// The pop-up's own sequence: filter by a typed prefix and the edition, sort by
// code, on a table big enough for the indexes to be used.
TEST(IndexEquivalence, TypedPrefixesOnALargeTable)
{
    Generator gen(99);
    DataStore indexed({"hz", "enter3", "flag"}), plain({"hz", "enter3", "flag"});
    plain.SetUseIndexes(false);
    QString text;
    // With 800 possible hz values and 340 possible codes for 5000 rows, both repeat, so sorting
    // meets many ties. About nine rows in ten have flag 1.
    for (int i = 0; i < 5000; ++i)
        text += QString("h%1\t%2\t%3\n").arg(gen.below(800)).arg(gen.word(1, 4)).arg(gen.below(10) ? 1 : 2);
    indexed.ImportString(text, 1);
    plain.ImportString(text, 1);
    for (int step = 0; step < 200; ++step) {
        const QString typed = gen.word(1, 3);
        // Two spellings of one prefix test: for ab, left(enter3, 2) = "ab" or pos(enter3, "ab") =
        // 1.
        const QString filter = gen.below(2)
            ? "left(enter3, " + QString::number(typed.size()) + ") = " + pf::quoted(typed) + " and flag = '1'"
            : "pos(enter3, " + pf::quoted(typed) + ") = 1 and flag = '1'";
        // Order carries over from step to step, so a tie broken differently in one store would
        // still show in later rounds.
        for (DataStore* s : {&indexed, &plain}) {
            s->SetFilter(filter);
            s->Filter();
            s->SetSort("enter3 A");
            s->Sort();
        }
        // Counts must agree first, because the loop reads plain at row numbers taken from indexed.
        ASSERT_EQ(indexed.RowCount(), plain.RowCount()) << qPrintable(filter);
        for (long r = 1; r <= indexed.RowCount(); ++r)
            ASSERT_EQ(indexed.GetItemString(r, u"hz"), plain.GetItemString(r, u"hz")) << qPrintable(filter);
        const QString hz = QString("h%1").arg(gen.below(800));
        // The length condition means the first row with this hz need not be the answer, so
        // equality alone cannot settle the search.
        const QString find = "hz = " + pf::quoted(hz) + " and len(enter3) < 3";
        ASSERT_EQ(indexed.Find(find, 1, indexed.RowCount()), plain.Find(find, 1, plain.RowCount()));
    }
}

}  // namespace
