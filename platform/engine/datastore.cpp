/*
 * Holds a table of nullable texts and searches, filters, sorts, imports and edits it. A row id is
 * a row's place in the cell storage of each column; the row order lists all ids, and the visible
 * list keeps, in that order, the ids not set aside, whose places there are the 1-based row numbers
 * callers use. Filters and sort keys are compiled and stored first, then applied by a separate
 * call. Hash and sorted indexes are built on first use, narrow down the rows to test, and are
 * dropped when the cells they cover change.
 */
#include "platform/engine/datastore.h"

#include "platform/engine/column.h"
#include "platform/engine/expression.h"
#include "platform/services/files.h"

#include <QSet>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace pf {

using engine::Column;
using engine::Compiled;
using engine::Tri;

namespace {

// The row order: seq lists row ids in order, rank gives each row id's place.
struct Order {
    // Covers all rows, set aside or not. An Order in use is replaced by a new one rather than
    // changed, so the store and an index can share one and be compared by pointer.
    std::vector<int> seq;
    std::vector<int> rank;

    // The ranks before from must already be right. With seq {0, 1, 2} and id 3 inserted at place
    // 1, only the ranks of 3, 1 and 2 are written.
    void computeRanks(std::size_t from = 0)
    {
        rank.resize(seq.size());
        for (std::size_t i = from; i < seq.size(); ++i)
            rank[seq[i]] = static_cast<int>(i);
    }
};

// All rows ordered by one column: nulls first, then by value in code point
// order, rows of equal value in the row order the index was built from. The
// index is therefore also the result of a stable ascending sort by the
// column, as long as the row order has not changed since.
struct SortedIndex {
    bool valid = false;
    std::shared_ptr<const Order> order;
    int nullCount = 0;
    // The generation of the row order that the ties of equal values follow. When it lags behind
    // the store's, the index still answers searches but can't stand in for a sort.
    std::uint64_t orderGeneration = 0;
    // textHead of the value at each place of order->seq (0 for nulls): the
    // range searches mostly compare these and touch the texts only on ties.
    std::vector<std::uint64_t> heads;

    void computeHeads(const Column& col)
    {
        heads.resize(order->seq.size());
        for (std::size_t i = 0; i < heads.size(); ++i) {
            const int r = order->seq[i];
            heads[i] = col.isNull(r) ? 0 : engine::textHead(col.view(r));
        }
    }
};

struct TextHash {
    // Any seed but 0, which would make Qt take a slower hash function.
    std::size_t operator()(const QString& s) const noexcept { return qHash(s, std::size_t(0x9e3779b97f4a7c15ull)); }
};

// value -> the row ids holding it (by row id, not in row order).
struct HashIndex {
    bool valid = false;
    std::unordered_map<QString, std::vector<int>, TextHash> buckets;
};

// An FNV-1a style hash over case-folded units, so that "HZ" and "hz" meet under one hash; ASCII
// letters take the quick path. A collision does no harm, because columnIndex compares the names
// themselves.
std::size_t foldedHash(QStringView s)
{
    std::size_t h = 1469598103934665603ull;
    for (QChar c : s) {
        char16_t u = c.unicode();
        if (u < 128) {
            if (u >= 'A' && u <= 'Z')
                u = static_cast<char16_t>(u + 32);
        } else {
            u = c.toCaseFolded().unicode();
        }
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

// The rows that an index offers for a condition, a superset of the rows for
// which it holds.
struct Candidates {
    // Used with an empty range is an answer too: no row can satisfy the condition. The pointers
    // lead into an index or a local buffer and must not outlive either.
    bool used = false;
    const int* begin = nullptr;
    const int* end = nullptr;
    bool inOrder = false;  // listed in the current row order
    std::size_t size() const { return static_cast<std::size_t>(end - begin); }
};

// Expects the name in lower case. Properties beyond these three must first be declared with
// DefineProperty.
bool isKnownProperty(const QString& lowerProperty)
{
    return lowerProperty == u"color" || lowerProperty == u"font.face" || lowerProperty == u"font.height";
}

// A refused value gives an error text.
QString checkPropertyValue(const QString& lowerProperty, const QString& value)
{
    // Blanks around the number are ignored for the test, but Modify stores the value as written.
    // The bounds admit signed and unsigned 32-bit notation: -1 and 4294967295 pass, 4294967296 is
    // refused. Other properties take any text.
    bool ok = false;
    if (lowerProperty == u"color") {
        const qlonglong n = value.trimmed().toLongLong(&ok, 10);
        if (!ok || n < -2147483648LL || n > 4294967295LL)
            return QStringLiteral("Color needs a decimal number, not '%1'").arg(value);
    } else if (lowerProperty == u"font.height") {
        value.trimmed().toInt(&ok, 10);
        if (!ok)
            return QStringLiteral("Font.Height needs a whole number, not '%1'").arg(value);
    }
    return {};
}

}  // namespace

struct DataStore::Impl {
    QStringList columns;
    // Folded name hash to column number; several columns may share a hash.
    std::unordered_multimap<std::size_t, int> columnLookup;
    std::vector<Column> cells;
    // Doubles as the next row id: ids run from 0 to rows - 1 and start again only when the rows
    // are cleared.
    int rows = 0;  // all rows, set aside or not

    std::shared_ptr<const Order> order = std::make_shared<Order>();
    // Goes up with each change of the row order, which is how an index tells whether its ties are
    // still current.
    std::uint64_t orderGeneration = 1;
    std::vector<int> visible;    // row ids not set aside, in row order
    std::vector<int> visibleNo;  // row id -> its row number, 0 when set aside
    // Scratch space: whoever fills it must hand it over through takeSpareAsVisible, which leaves
    // it empty.
    std::vector<int> spare;      // a second buffer for the next visible list

    QString filterText;
    std::shared_ptr<const Compiled> filter;
    QString sortText;
    std::vector<engine::SortKey> sortKeys;

    std::vector<SortedIndex> sortedIndexes;
    std::vector<HashIndex> hashIndexes;
    bool useIndexes = true;

    // Names are resolved through columnIndex, so compiled expressions are tied to the present
    // columns and setColumns clears the compiler.
    engine::Compiler compiler;

    // object name (lower case) -> property (lower case) -> value
    QHash<QString, QHash<QString, QString>> properties;
    QHash<QString, QSet<QString>> definedProperties;

    std::function<void()> listener;

    Impl() : compiler([this](QStringView name) { return columnIndex(name); }) {}

    // Where names differ only in case, the lowest column number wins, whatever order the hash
    // table lists them in. The result is -1 when no name fits.
    int columnIndex(QStringView name) const
    {
        const auto [first, last] = columnLookup.equal_range(foldedHash(name));
        int best = -1;
        for (auto it = first; it != last; ++it)
            if (columns[it->second].compare(name, Qt::CaseInsensitive) == 0 && (best < 0 || it->second < best))
                best = it->second;
        return best;
    }

    // Called once the lists and indexes agree again, so that a listener may read the store.
    void notify()
    {
        if (listener)
            listener();
    }

    // Filter, sort keys and properties go along with the rows, since they refer to the old
    // columns. The listener and the useIndexes setting stay.
    void setColumns(const QStringList& names)
    {
        columns = names;
        columnLookup.clear();
        for (int i = 0; i < columns.size(); ++i)
            columnLookup.emplace(foldedHash(columns[i]), i);
        cells.assign(columns.size(), Column());
        rows = 0;
        order = std::make_shared<Order>();
        ++orderGeneration;
        visible.clear();
        visibleNo.clear();
        filterText.clear();
        filter.reset();
        sortText.clear();
        sortKeys.clear();
        compiler.clear();
        properties.clear();
        definedProperties.clear();
        invalidateAll();
    }

    // Also sizes both lists to the columns, so it must run after the new names are in place.
    void invalidateAll()
    {
        sortedIndexes.assign(columns.size(), SortedIndex());
        hashIndexes.assign(columns.size(), HashIndex());
    }

    // A cell edit leaves the row order alone, so the indexes of the other columns remain usable.
    void invalidateColumn(int column)
    {
        sortedIndexes[column] = SortedIndex();
        hashIndexes[column] = HashIndex();
    }

    void setVisible(std::vector<int> rowsInOrder)
    {
        spare = std::move(rowsInOrder);
        takeSpareAsVisible();
    }

    // The rows in `spare` become the rows not set aside; the old list's
    // buffer is kept for the next time.
    void takeSpareAsVisible()
    {
        // The old numbers are cleared before the new ones are set; the other way round, a row in
        // both lists would end at 0. When visible {0, 2} becomes {2, 3}, ids 0 and 2 drop to 0,
        // then id 2 gets number 1 and id 3 number 2.
        for (int r : visible)
            visibleNo[r] = 0;
        visible.swap(spare);
        spare.clear();
        for (std::size_t i = 0; i < visible.size(); ++i)
            visibleNo[visible[i]] = static_cast<int>(i + 1);
    }

    void sortByRank(std::vector<int>& ids) const
    {
        const std::vector<int>& rank = order->rank;
        const auto before = [&rank](int a, int b) { return rank[a] < rank[b]; };
        // A hash bucket lists ids upward, which already is the row order until a sort or an
        // insertion in the middle, so this check can save the sort.
        if (!std::is_sorted(ids.begin(), ids.end(), before))
            std::sort(ids.begin(), ids.end(), before);
    }

    // ---- indexes ---------------------------------------------------------------

    SortedIndex& sortedIndex(int column)
    {
        // A valid index is handed out even if the rows have been sorted since: its value order
        // still holds, only its ties may differ from the row order. applySort, which needs the
        // ties, compares the generations.
        SortedIndex& index = sortedIndexes[column];
        if (index.valid)
            return index;
        const Column& col = cells[column];
        auto built = std::make_shared<Order>();
        built->seq.reserve(rows);
        std::vector<int> values;
        values.reserve(rows);
        // Walking the row order, not the ids, puts the nulls in row order and, through the stable
        // sort below, the equal values too.
        for (int r : order->seq) {
            if (col.isNull(r))
                built->seq.push_back(r);
            else
                values.push_back(r);
        }
        std::stable_sort(values.begin(), values.end(), [&col](int a, int b) {
            return engine::compareText(col.view(a), col.view(b)) < 0;
        });
        index.nullCount = static_cast<int>(built->seq.size());
        built->seq.insert(built->seq.end(), values.begin(), values.end());
        built->computeRanks();
        index.order = std::move(built);
        index.computeHeads(col);
        index.orderGeneration = orderGeneration;
        index.valid = true;
        return index;
    }

    HashIndex& hashIndex(int column)
    {
        HashIndex& index = hashIndexes[column];
        if (index.valid)
            return index;
        const Column& col = cells[column];
        index.buckets.clear();
        // Nulls get no bucket, so an equality look-up does not offer a null row.
        for (int r = 0; r < rows; ++r)
            if (!col.isNull(r))
                index.buckets[col.view(r).toString()].push_back(r);
        index.valid = true;
        return index;
    }

    // The smallest candidate set any index offers for the condition; unused
    // when no conjunct can be answered by an index.
    Candidates candidates(const Compiled& condition)
    {
        Candidates best;
        if (!useIndexes)
            return best;
        // Equality first: a hash look-up is cheap, and when it leaves only a
        // few rows the range searches are not worth their time.
        const std::span<const engine::AccessPath> all = condition.paths();
        const std::size_t count = all.size();
        // The first count steps take the Equal paths, the rest the others. For paths {range,
        // equal}, k = 1 looks up the hash and k = 2 then searches the range, unless the hash has
        // already left 16 rows or fewer.
        for (std::size_t k = 0; k < 2 * count; ++k) {
            const engine::AccessPath& path = all[k % count];
            const bool equalPass = k < count;
            if (equalPass != (path.kind == engine::AccessPath::Kind::Equal))
                continue;
            if (!equalPass && best.used && best.size() <= 16)
                break;
            Candidates c;
            c.used = true;
            if (path.kind == engine::AccessPath::Kind::Equal) {
                const HashIndex& index = hashIndex(path.column);
                const auto it = index.buckets.find(path.key);
                // A key without a bucket leaves both pointers null: a used set of size 0, which
                // rules out all rows and ends the loop below.
                if (it != index.buckets.end()) {
                    c.begin = it->second.data();
                    c.end = c.begin + it->second.size();
                }
                c.inOrder = false;
            } else {
                const SortedIndex& index = sortedIndex(path.column);
                const Column& col = cells[path.column];
                const int* seq = index.order->seq.data();
                const std::uint64_t* heads = index.heads.data();
                const QStringView key = path.key;
                const std::uint64_t keyHead = engine::textHead(key);
                const std::size_t first = static_cast<std::size_t>(index.nullCount);
                const std::size_t last = index.heads.size();
                // The first place whose value is not below the key.
                std::size_t lo = first, count = last - first;
                // Binary search behind the nulls. Different heads settle a comparison with one
                // number; equal heads, as of "abcde" and "abcdf", need the texts.
                while (count > 0) {
                    const std::size_t half = count / 2, mid = lo + half;
                    const bool below = heads[mid] != keyHead ? heads[mid] < keyHead
                                                             : engine::compareText(col.view(seq[mid]), key) < 0;
                    if (below) {
                        lo = mid + 1;
                        count -= half + 1;
                    } else {
                        count = half;
                    }
                }
                // Then the run of values that begin with the key. With a key of
                // at most four units and no U+0000, the heads alone decide.
                const bool headsDecide = key.size() <= 4 && !key.contains(QChar(0));
                // The mask keeps the units of the head that the key fills: a key of two units
                // gives shift 32 and mask 0xFFFFFFFF00000000. An empty key gives 64, which C++
                // leaves undefined as a shift of a 64-bit number, so its mask is set to 0 and all
                // values that are not null begin with it.
                const int shift = 16 * (4 - static_cast<int>(std::min<qsizetype>(key.size(), 4)));
                const std::uint64_t mask = shift >= 64 ? 0 : (~std::uint64_t(0) << shift);
                std::size_t hi = lo;
                count = last - lo;
                // From lo on, the values that begin with the key come first and without gaps, so
                // the end of their run can be found by halving too.
                while (count > 0) {
                    const std::size_t half = count / 2, mid = hi + half;
                    bool begins = (heads[mid] & mask) == (keyHead & mask);
                    if (begins && !headsDecide)
                        begins = col.view(seq[mid]).startsWith(key);
                    if (begins) {
                        hi = mid + 1;
                        count -= half + 1;
                    } else {
                        count = half;
                    }
                }
                c.begin = seq + lo;
                c.end = seq + hi;
                // The pointers are equal once a sort by this column has made its order the store's
                // own.
                c.inOrder = index.order == order;  // the rows are in this index's order
            }
            if (!best.used || c.size() < best.size())
                best = c;
            if (best.size() == 0)
                break;
        }
        return best;
    }

    // ---- filter and sort -----------------------------------------------------------

    void applyFilter()
    {
        if (!filter) {
            setVisible(order->seq);
            return;
        }
        // Filled in place to reuse the buffer; nothing called before takeSpareAsVisible may touch
        // spare.
        std::vector<int>& passing = spare;
        passing.clear();
        const Column* cols = cells.data();
        const Candidates c = candidates(*filter);
        // The candidates are used only when they are fewer than a quarter of the rows: of 1000
        // rows, 249 are tested singly, while 250 lead to the full walk. They are a superset, so
        // the filter is still tested on each, and a result other than Tri::True sets the row
        // aside.
        if (c.used && c.size() * 4 < static_cast<std::size_t>(rows)) {
            for (const int* p = c.begin; p != c.end; ++p)
                if (filter->test(cols, *p) == Tri::True)
                    passing.push_back(*p);
            // Ordering after the test sorts only the rows that passed. It can't be left out: the
            // visible list must follow the row order, on which row numbers and the early stops in
            // find rest.
            if (!c.inOrder)
                sortByRank(passing);
        } else {
            passing.reserve(rows);
            for (int r : order->seq)
                if (filter->test(cols, r) == Tri::True)
                    passing.push_back(r);
        }
        takeSpareAsVisible();
    }

    void reorderVisible()
    {
        // With nothing set aside, the row order itself is the visible list and no sorting is
        // needed.
        if (visible.size() == static_cast<std::size_t>(rows)) {
            setVisible(order->seq);
            return;
        }
        spare = visible;
        sortByRank(spare);
        takeSpareAsVisible();
    }

    void applySort()
    {
        if (sortKeys.empty())
            return;
        const bool singleAscendingColumn =
            sortKeys.size() == 1 && !sortKeys[0].descending && sortKeys[0].expression->plainColumn() >= 0;
        if (singleAscendingColumn && useIndexes) {
            SortedIndex& index = sortedIndex(sortKeys[0].expression->plainColumn());
            // The index equals a stable sort only while its generation is current. After sorting
            // by A and then by B, a new sort by A finds A's index one generation behind and takes
            // the long way, so that equal values of A keep the order B gave them.
            if (index.orderGeneration == orderGeneration) {
                if (order != index.order) {
                    order = index.order;
                    // The index moves on with the store, since its order now is the row order;
                    // repeating the same sort then returns without work. Indexes of other columns
                    // fall behind and keep serving searches only.
                    index.orderGeneration = ++orderGeneration;
                    reorderVisible();
                }
                return;
            }
        }

        // Each key's value for every row, worked out once.
        struct KeyValues {
            const engine::SortKey* key = nullptr;
            int column = -1;  // a plain column is read in place
            std::vector<QString> texts;
            std::vector<double> numbers;
            std::vector<char> isNull;
        };
        std::vector<KeyValues> keys;
        const Column* cols = cells.data();
        for (const engine::SortKey& key : sortKeys) {
            KeyValues kv;
            kv.key = &key;
            kv.column = key.expression->plainColumn();
            if (kv.column < 0) {
                kv.isNull.resize(rows);
                if (key.expression->type() == engine::Type::Number)
                    kv.numbers.resize(rows);
                else
                    kv.texts.resize(rows);
                // Rows set aside are evaluated too, because the sort orders the whole store and a
                // later Filter takes its rows from that order.
                for (int r = 0; r < rows; ++r) {
                    if (key.expression->type() == engine::Type::Number) {
                        // The evaluator returns false for a null result, hence the negation here
                        // and for texts.
                        kv.isNull[r] = !key.expression->number(cols, r, kv.numbers[r]);
                    } else {
                        engine::TextValue t;
                        kv.isNull[r] = !key.expression->text(cols, r, t);
                        if (!kv.isNull[r])
                            kv.texts[r] = t.view.toString();
                    }
                }
            }
            keys.push_back(std::move(kv));
        }
        const auto compare = [&](int a, int b) {
            for (const KeyValues& kv : keys) {
                bool nullA, nullB;
                int c = 0;
                if (kv.column >= 0) {
                    const Column& col = cols[kv.column];
                    nullA = col.isNull(a);
                    nullB = col.isNull(b);
                    if (!nullA && !nullB)
                        c = engine::compareText(col.view(a), col.view(b));
                } else {
                    nullA = kv.isNull[a];
                    nullB = kv.isNull[b];
                    if (!nullA && !nullB) {
                        if (!kv.numbers.empty())
                            c = kv.numbers[a] < kv.numbers[b] ? -1 : (kv.numbers[a] > kv.numbers[b] ? 1 : 0);
                        else
                            c = engine::compareText(kv.texts[a], kv.texts[b]);
                    }
                }
                // A null ranks below a value, and descending turns this round as well: nulls come
                // first in ascending order and last in descending order. Two nulls tie and leave
                // the decision to the next key.
                if (nullA != nullB)
                    c = nullA ? -1 : 1;
                if (c != 0)
                    return kv.key->descending ? c > 0 : c < 0;
            }
            // Neither row goes first, so the stable sort keeps them in their previous order.
            return false;
        };
        auto sorted = std::make_shared<Order>();
        // Sorting a copy leaves the old Order intact for an index that may share it.
        sorted->seq = order->seq;
        std::stable_sort(sorted->seq.begin(), sorted->seq.end(), compare);
        sorted->computeRanks();
        order = sorted;
        ++orderGeneration;
        if (singleAscendingColumn) {
            // The result is exactly that column's index for the new order.
            SortedIndex& index = sortedIndexes[sortKeys[0].expression->plainColumn()];
            // Sharing the pointer lets candidates recognise this column's ranges as being in row
            // order.
            index.order = order;
            index.nullCount = static_cast<int>(std::count_if(
                order->seq.begin(), order->seq.end(), [&](int r) { return cols[keys[0].column].isNull(r); }));
            index.computeHeads(cols[keys[0].column]);
            index.orderGeneration = orderGeneration;
            index.valid = true;
        }
        reorderVisible();
    }

    // ---- find ------------------------------------------------------------------

    long find(const Compiled& condition, long first, long last)
    {
        const long count = static_cast<long>(visible.size());
        if (count == 0)
            return 0;
        // A first above last asks for a backward search: first 50 and last 1 over 20 rows clamp to
        // lo 1 and hi 20, and the search starts at row 20. The result is a row number, or 0 when
        // no row holds.
        const bool forward = first <= last;
        const long lo = std::max(1L, forward ? first : last);
        const long hi = std::min(count, forward ? last : first);
        if (lo > hi)
            return 0;
        const Column* cols = cells.data();
        const std::size_t span = static_cast<std::size_t>(hi - lo + 1);
        // Short ranges are simply scanned, which avoids building an index for them.
        if (span > 32) {
            const Candidates c = candidates(condition);
            if (c.used && c.size() < span) {
                // A few candidates are put in row order first, so that the
                // search can stop at the first that holds.
                int ordered[16];
                Candidates scan = c;
                if (!c.inOrder && c.size() <= 16) {
                    // The sort works on a copy, since the listed ids belong to the index. scan
                    // points into this buffer from here on, so it must live as long as scan does.
                    std::copy(c.begin, c.end, ordered);
                    const std::vector<int>& rank = order->rank;
                    std::sort(ordered, ordered + c.size(), [&rank](int a, int b) { return rank[a] < rank[b]; });
                    scan.begin = ordered;
                    scan.end = ordered + c.size();
                    scan.inOrder = true;
                }
                if (!forward && scan.inOrder) {
                    // Candidates in row order are read from the end, so the first that holds is
                    // the highest row number in range.
                    for (const int* p = scan.end; p != scan.begin;) {
                        --p;
                        const long no = visibleNo[*p];
                        if (no >= lo && no <= hi && condition.test(cols, *p) == Tri::True)
                            return no;
                    }
                    return 0;
                }
                long best = 0;
                for (const int* p = scan.begin; p != scan.end; ++p) {
                    // A row set aside has number 0 and lo is at least 1, so the range test also
                    // skips such rows.
                    const long no = visibleNo[*p];
                    if (no < lo || no > hi)
                        continue;
                    // In a list without order, a row is tested only if it would beat the best so
                    // far. Searching forward through numbers 40, 12 and 30, where 40 and 12 hold,
                    // best goes to 40, then to 12, and 30 is passed over untested.
                    if (best != 0 && (forward ? no >= best : no <= best))
                        continue;
                    if (condition.test(cols, *p) == Tri::True) {
                        best = no;
                        // Ordered backward searches have returned above, so this is a forward
                        // search and its first hit is the lowest number.
                        if (scan.inOrder)
                            break;
                    }
                }
                return best;
            }
        }
        // Reached for short ranges and when no index narrows the search; the visible list is
        // tested row by row in the direction asked for.
        if (forward) {
            for (long no = lo; no <= hi; ++no)
                if (condition.test(cols, visible[no - 1]) == Tri::True)
                    return no;
        } else {
            for (long no = hi; no >= lo; --no)
                if (condition.test(cols, visible[no - 1]) == Tri::True)
                    return no;
        }
        return 0;
    }

    // ---- rows -----------------------------------------------------------------------

    // Rows [firstNew, rows) were appended to the cells: they go to the end of
    // the row order, not set aside.
    void appendedRows(int firstNew)
    {
        // Nothing was appended, so the indexes can stay.
        if (firstNew == rows)
            return;
        auto grown = std::make_shared<Order>(*order);
        for (int r = firstNew; r < rows; ++r)
            grown->seq.push_back(r);
        grown->computeRanks(firstNew);
        order = grown;
        ++orderGeneration;
        // The new ids need their entries before they are numbered; the active filter is not
        // applied to them until the next Filter.
        visibleNo.resize(rows, 0);
        for (int r = firstNew; r < rows; ++r) {
            visible.push_back(r);
            visibleNo[r] = static_cast<int>(visible.size());
        }
        // The existing indexes don't list the new ids, and a search through them would miss those
        // rows.
        invalidateAll();
    }
};

// ---- DataStore ------------------------------------------------------------------------

DataStore::DataStore() : d(std::make_unique<Impl>()) {}

DataStore::DataStore(const QStringList& columns) : DataStore()
{
    d->setColumns(columns);
}

// Defined here because destroying the unique_ptr needs the complete Impl.
DataStore::~DataStore() = default;

void DataStore::SetDataObject(const QStringList& columns)
{
    d->setColumns(columns);
    d->notify();
}

const QStringList& DataStore::Columns() const { return d->columns; }

int DataStore::ColumnIndex(QStringView name) const { return d->columnIndex(name); }

long DataStore::RowCount() const { return static_cast<long>(d->visible.size()); }

long DataStore::FilteredCount() const { return d->rows - static_cast<long>(d->visible.size()); }

// Puts a row of nulls before the given row number, or at the end for 0, and returns its number, or
// -1 when out of range. The row is visible whatever the filter says, until the next Filter.
long DataStore::InsertRow(long before)
{
    if (before < 0 || before > RowCount())
        return -1;
    const int id = d->rows++;
    for (Column& c : d->cells)
        c.appendNull();
    auto grown = std::make_shared<Order>(*d->order);
    std::size_t place = grown->seq.size();
    long number = RowCount() + 1;
    if (before > 0) {
        // The place in the full order comes from the rank, as rows set aside may lie in between.
        // With order {0, 1, 2, 3} and id 1 set aside, inserting before row 2 finds id 2 at rank 2:
        // the order becomes {0, 1, 4, 2, 3}, the visible list {0, 4, 2, 3}.
        place = static_cast<std::size_t>(d->order->rank[d->visible[before - 1]]);
        number = before;
    }
    grown->seq.insert(grown->seq.begin() + static_cast<std::ptrdiff_t>(place), id);
    grown->computeRanks(place);
    d->order = grown;
    ++d->orderGeneration;
    d->visibleNo.push_back(0);
    d->visible.insert(d->visible.begin() + (number - 1), id);
    // The new row and those after it get their numbers afresh, as each has moved down by one.
    for (std::size_t i = static_cast<std::size_t>(number - 1); i < d->visible.size(); ++i)
        d->visibleNo[d->visible[i]] = static_cast<int>(i + 1);
    d->invalidateAll();
    d->notify();
    return number;
}

// Only the rows go; columns, filter, sort keys and properties stay and apply to rows loaded later.
int DataStore::Reset()
{
    for (Column& c : d->cells)
        c.clear();
    d->rows = 0;
    d->order = std::make_shared<Order>();
    ++d->orderGeneration;
    d->visible.clear();
    d->visibleNo.clear();
    d->invalidateAll();
    d->notify();
    return 1;
}

// A null cell gives a null value, whereas a row or column that does not exist gives an empty text,
// so the two can be told apart.
Value DataStore::GetItemString(long row, QStringView column) const
{
    const int c = d->columnIndex(column);
    if (row < 1 || row > RowCount() || c < 0)
        return QString(QLatin1String(""));
    return d->cells[c].value(d->visible[row - 1]);
}

// The row keeps its place and stays visible even if the new value no longer suits the sort or the
// filter; that takes another Sort or Filter. Returns -1 for an unknown row or column.
int DataStore::SetItem(long row, QStringView column, const Value& value)
{
    const int c = d->columnIndex(column);
    if (row < 1 || row > RowCount() || c < 0)
        return -1;
    d->cells[c].set(d->visible[row - 1], value);
    d->invalidateColumn(c);
    d->notify();
    return 1;
}

// Only stores the filter; the visible rows change with the next Filter. A blank expression removes
// it, and one that does not compile gives -1 and leaves the previous filter in force.
int DataStore::SetFilter(const QString& expression)
{
    if (expression.trimmed().isEmpty()) {
        d->filterText.clear();
        d->filter.reset();
        return 1;
    }
    auto compiled = d->compiler.condition(expression);
    if (!compiled)
        return -1;
    d->filterText = expression;
    d->filter = std::move(compiled);
    return 1;
}

// Chooses from all rows, not just the visible ones, so rows set aside earlier can return.
int DataStore::Filter()
{
    d->applyFilter();
    d->notify();
    return 1;
}

// Stores the keys for the next Sort; on an error the earlier keys remain.
int DataStore::SetSort(const QString& keys)
{
    auto parsed = d->compiler.sortKeys(keys);
    if (!parsed)
        return -1;
    d->sortText = keys;
    d->sortKeys = std::move(*parsed);
    return 1;
}

int DataStore::Sort()
{
    d->applySort();
    d->notify();
    return 1;
}

// Gives -1 for an expression that does not compile, as distinct from 0 for no match. Although
// const, a search may build indexes inside Impl.
long DataStore::Find(const QString& expression, long first, long last) const
{
    auto compiled = d->compiler.condition(expression);
    if (!compiled)
        return -1;
    return d->find(*compiled, first, last);
}

long DataStore::ImportFile(const QString& path, int firstLine)
{
    const std::optional<QString> text = readTextFile(path);
    if (!text)
        return -1;
    return ImportString(*text, firstLine);
}

// Field i goes to column i.
long DataStore::ImportString(const QString& text, int firstLine)
{
    ImportLayout layout;
    for (int i = 0; i < d->columns.size(); ++i)
        layout.columnOfField.push_back(i);
    return ImportText(text, firstLine, layout);
}

// Appends one row for each accepted line and returns how many there were; existing rows stay.
// skipped counts only lines refused for their number of fields, not empty lines or those before
// firstLine.
long DataStore::ImportText(QStringView text, int firstLine, const ImportLayout& layout, long* skipped)
{
    if (skipped)
        *skipped = 0;
    const int columnCount = static_cast<int>(d->columns.size());
    if (columnCount == 0)
        return 0;
    const int firstNew = d->rows;
    const qsizetype lineEstimate = text.count(u'\n') + 1;
    // Reserves a place for each line but no characters, whose number is not known per column.
    for (Column& c : d->cells)
        c.reserve(static_cast<std::size_t>(firstNew + lineEstimate), 0);

    std::vector<QStringView> fieldOf(columnCount);
    std::vector<char> filled(columnCount);
    qsizetype pos = 0;
    int lineNo = 0;
    // The bound includes text.size(), so that a text without a final line feed, or an empty one,
    // still has its last line read.
    while (pos <= text.size()) {
        qsizetype end = text.indexOf(u'\n', pos);
        const bool lastLine = end < 0;
        if (lastLine)
            end = text.size();
        QStringView line = text.sliced(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Empty lines are dropped but still counted in lineNo, so firstLine refers to lines of the
        // text as it stands.
        if (lineNo >= firstLine && !line.isEmpty()) {
            std::fill(filled.begin(), filled.end(), 0);
            int fieldCount = 0;
            qsizetype start = 0;
            while (true) {
                qsizetype tab = line.indexOf(u'\t', start);
                const QStringView field = line.sliced(start, (tab < 0 ? line.size() : tab) - start);
                if (static_cast<std::size_t>(fieldCount) < layout.columnOfField.size()) {
                    const int c = layout.columnOfField[fieldCount];
                    // When two fields map to the same column, the first one counts. Fields without
                    // a valid column are ignored here but still counted for requiredFields.
                    if (c >= 0 && c < columnCount && !filled[c]) {
                        fieldOf[c] = field;
                        filled[c] = 1;
                    }
                }
                ++fieldCount;
                if (tab < 0)
                    break;
                start = tab + 1;
            }
            // A negative requiredFields accepts any number of fields.
            if (layout.requiredFields >= 0 && fieldCount != layout.requiredFields) {
                if (skipped)
                    ++*skipped;
            } else {
                // Each column must gain exactly one cell per row, filled or not, because a row id
                // indexes all columns alike.
                for (int c = 0; c < columnCount; ++c) {
                    if (filled[c])
                        d->cells[c].append(fieldOf[c]);
                    else if (layout.missingAsEmpty)
                        d->cells[c].append(QStringView());
                    else
                        d->cells[c].appendNull();
                }
                ++d->rows;
            }
        }
        if (lastLine)
            break;
    }
    // Runs once after all lines, so the order is copied and the indexes are dropped a single time.
    d->appendedRows(firstNew);
    d->notify();
    return d->rows - firstNew;
}

// ---- properties -----------------------------------------------------------------------

namespace {

struct Change {
    QString object, property, value;
};

// Reads "name.prop=value" at pos; the value in apostrophes or double quotes
// (with ~ escapes) or up to the next blank. False for a syntax error.
bool readChange(const QString& text, qsizetype& pos, Change& out)
{
    // On failure pos has already moved on, so the caller keeps the start for its message.
    const qsizetype n = text.size();
    const qsizetype nameStart = pos;
    while (pos < n && text[pos] != u'=' && !text[pos].isSpace())
        ++pos;
    const QString name = text.mid(nameStart, pos - nameStart);
    while (pos < n && text[pos].isSpace())
        ++pos;
    if (pos >= n || text[pos] != u'=')
        return false;
    ++pos;
    while (pos < n && text[pos].isSpace())
        ++pos;
    QString value;
    if (pos < n && (text[pos] == u'\'' || text[pos] == u'"')) {
        const QChar quote = text[pos++];
        bool closed = false;
        while (pos < n) {
            const QChar c = text[pos];
            if (c == quote) {
                closed = true;
                ++pos;
                break;
            }
            // The character after ~ is taken literally, so a quote can stand inside the value:
            // 'it~'s' reads as it's. A ~ at the very end of the text is an ordinary character.
            if (c == u'~' && pos + 1 < n) {
                value += text[pos + 1];
                pos += 2;
                continue;
            }
            value += c;
            ++pos;
        }
        if (!closed)
            return false;
    } else {
        const qsizetype start = pos;
        while (pos < n && !text[pos].isSpace())
            ++pos;
        value = text.mid(start, pos - start);
    }
    // The first dot divides the name, so "hz.Font.Height" gives object "hz" and property
    // "Font.Height". Both parts must be non-empty.
    const qsizetype dot = name.indexOf(u'.');
    if (dot <= 0 || dot == name.size() - 1)
        return false;
    out.object = name.left(dot);
    out.property = name.mid(dot + 1);
    out.value = value;
    return true;
}

}  // namespace

// Applies the changes from left to right and returns the first error, or an empty text. There is
// no rollback: a refused change is passed over and the others still take effect, while a syntax
// error ends the reading and keeps what was set before it.
QString DataStore::Modify(const QString& changes)
{
    QString error;
    bool changed = false;
    qsizetype pos = 0;
    while (true) {
        while (pos < changes.size() && changes[pos].isSpace())
            ++pos;
        if (pos >= changes.size())
            break;
        Change change;
        const qsizetype start = pos;
        if (!readChange(changes, pos, change)) {
            if (error.isEmpty())
                error = QStringLiteral("Incorrect syntax at column %1: %2").arg(start + 1).arg(changes.mid(start));
            break;
        }
        const QString object = change.object.toLower();
        const QString property = change.property.toLower();
        // An object is a column or a name that DefineProperty has introduced.
        const bool objectKnown = d->columnIndex(change.object) >= 0 || d->definedProperties.contains(object);
        QString refusal;
        if (!objectKnown)
            refusal = QStringLiteral("Unknown column '%1'").arg(change.object);
        else if (!isKnownProperty(property) && !d->definedProperties.value(object).contains(property))
            refusal = QStringLiteral("Unknown property '%1' of '%2'").arg(change.property, change.object);
        else
            refusal = checkPropertyValue(property, change.value);
        if (!refusal.isEmpty()) {
            if (error.isEmpty())
                error = refusal;
            continue;
        }
        d->properties[object][property] = change.value;
        changed = true;
    }
    // One notification for the whole list, and none if nothing was accepted.
    if (changed)
        d->notify();
    return error;
}

// Returns "!" when the item has no object and property or either is unknown, and "?" when the
// property is known but has no value yet.
QString DataStore::Describe(const QString& what) const
{
    const QString item = what.trimmed();
    const qsizetype dot = item.indexOf(u'.');
    if (dot <= 0)
        return QStringLiteral("!");
    const QString object = item.left(dot).toLower();
    const QString property = item.mid(dot + 1).toLower();
    const bool objectKnown = d->columnIndex(item.left(dot)) >= 0 || d->definedProperties.contains(object);
    if (!objectKnown || (!isKnownProperty(property) && !d->definedProperties.value(object).contains(property)))
        return QStringLiteral("!");
    const auto objectIt = d->properties.constFind(object);
    if (objectIt == d->properties.constEnd())
        return QStringLiteral("?");
    const auto it = objectIt->constFind(property);
    return it == objectIt->constEnd() ? QStringLiteral("?") : it.value();
}

// Makes the property known to Modify and Describe and sets its first value. Neither the column
// name nor the value is checked, and the listener is not told.
void DataStore::DefineProperty(const QString& column, const QString& property, const QString& value)
{
    const QString object = column.toLower();
    d->definedProperties[object].insert(property.toLower());
    d->properties[object][property.toLower()] = value;
}

// Replaces the previous listener; an empty function turns notification off.
void DataStore::SetChangeListener(std::function<void()> listener)
{
    d->listener = std::move(listener);
}

// Builds the sorted index ahead of time, so that the first range search or sort by the column need
// not wait for it. An unknown column is ignored.
void DataStore::PrepareIndex(QStringView column)
{
    const int c = d->columnIndex(column);
    if (c >= 0 && d->useIndexes)
        d->sortedIndex(c);
}

// Switching indexes off changes how rows are found, not which: searches and filters then test rows
// one by one. Indexes already built are kept and dropped on changes as before.
void DataStore::SetUseIndexes(bool use)
{
    d->useIndexes = use;
}

}  // namespace pf
