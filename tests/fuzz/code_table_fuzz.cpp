// The code-table loader and what the practice window asks of the table. The
// input is a code-table file. It is loaded as the practice window loads it
// into its candidate pop-up and its search store; a plain reading of the
// file format gives the rows that must arrive. Then the window's own
// operations run on both stores: the pop-up's filter and sort for codes the
// learner types (every prefix of the table's codes, and texts with
// wildcard, quote and tilde characters), and the search store's finds for a
// character: its pinyin, and the practice window's own search for its
// preferred decomposition row and the remark the panel shows. Each result
// must be the one the plain reading gives.

#include "fuzz_support.h"

#include "hints/character_rows.h"

#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"
#include "platform/engine/report_file.h"
#include "platform/services/files.h"

#include <QFile>

#include <array>
#include <set>

namespace {

using pf::DataStore;

const QStringList Columns = {QStringLiteral("hz"),   QStringLiteral("enter3"), QStringLiteral("flag"),
                             QStringLiteral("bz"),   QStringLiteral("hzfj"),   QStringLiteral("tmp_py")};
enum Field { Hz, Enter3, Flag, Bz, Hzfj, TmpPy, FieldCount };
using Row = std::array<QString, FieldCount>;

// The file format read plainly: the heading is the first line that is not
// blank, naming columns in any order (case ignored, first of a name wins;
// naming none gives no rows); then a row per non-empty line with as many
// fields as the heading; a column the heading does not name is empty.
std::vector<Row> plainReading(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    qsizetype i = 0;
    while (i < lines.size() && lines[i].trimmed().isEmpty())
        ++i;
    std::vector<Row> rows;
    if (i == lines.size())
        return rows;
    std::vector<int> columnOf;
    std::set<int> named;
    for (const QString& name : lines[i].split(QLatin1Char('\t'))) {
        int c = -1;
        for (int k = 0; k < FieldCount; ++k)
            if (name.trimmed().compare(Columns[k], Qt::CaseInsensitive) == 0)
                c = k;
        if (c >= 0 && !named.insert(c).second)
            c = -1;  // the first field of a name fills it
        columnOf.push_back(c);
    }
    if (named.empty())
        return rows;  // a heading that names no column gives no rows
    for (++i; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        if (fields.size() != qsizetype(columnOf.size()))
            continue;  // damaged
        Row row;
        for (QString& cell : row)
            cell = QString(QLatin1String(""));
        for (qsizetype f = 0; f < fields.size(); ++f)
            if (columnOf[f] >= 0)
                row[columnOf[f]] = fields[f];
        rows.push_back(row);
    }
    return rows;
}

QString shownRow(const Row& row)
{
    QStringList cells;
    for (const QString& c : row)
        cells << fuzz::shown(c);
    return cells.join(QLatin1Char(' '));
}

Row rowOf(const DataStore& store, long r)
{
    Row row;
    for (int k = 0; k < FieldCount; ++k) {
        const pf::Value v = store.GetItemString(r, Columns[k]);
        row[k] = v ? *v : QStringLiteral("<null>");
    }
    return row;
}

class Check {
public:
    explicit Check(const QByteArray& file) : file_(file) {}

    void rows(const QString& what, const DataStore& store, const std::vector<Row>& expected) const
    {
        if (store.RowCount() != long(expected.size()))
            fail(what, QStringLiteral("%1 rows in view, %2 expected").arg(store.RowCount()).arg(expected.size()));
        for (long r = 1; r <= store.RowCount(); ++r) {
            const Row got = rowOf(store, r);
            if (got != expected[r - 1])
                fail(what, QStringLiteral("row %1 is %2, %3 expected")
                               .arg(r)
                               .arg(shownRow(got), shownRow(expected[r - 1])));
        }
    }
    void found(const QString& expression, long got, long expected) const
    {
        if (got != expected)
            fail(QStringLiteral("find ") + expression, QStringLiteral("row %1, %2 expected").arg(got).arg(expected));
    }
    [[noreturn]] void fail(const QString& what, const QString& how) const
    {
        fuzz::fail(what, how + QStringLiteral("\ncode table: ") + fuzz::shownBytes(file_.left(2000)));
    }

private:
    QByteArray file_;
};

template <typename Keep>
std::vector<Row> where(const std::vector<Row>& rows, Keep keep)
{
    std::vector<Row> out;
    for (const Row& r : rows)
        if (keep(r))
            out.push_back(r);
    return out;
}

qsizetype length(const QString& text) { return qsizetype(fuzz::characters(text).size()); }

// The codes the learner may type: every prefix of the table's codes (a few
// codes), and texts that mean something in an expression or a pattern.
QStringList typedCodes(const std::vector<Row>& rows)
{
    QStringList out = {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("a%"), QStringLiteral("'"),
                       QStringLiteral("\""), QStringLiteral("~"), QStringLiteral("~'")};
    std::set<QString> seen;
    for (const Row& r : rows) {
        if (seen.size() >= 12)
            break;
        if (!seen.insert(r[Enter3]).second)
            continue;
        for (qsizetype n = 1; n <= length(r[Enter3]) && n <= 6; ++n)
            out << fuzz::leftCharacters(r[Enter3], n);
    }
    return out;
}

QStringList characters(const std::vector<Row>& rows)
{
    QStringList out = {QStringLiteral("'"), QStringLiteral("~")};
    std::set<QString> seen;
    for (const Row& r : rows)
        if (seen.size() < 12 && seen.insert(r[Hz]).second)
            out << r[Hz];
    return out;
}

// The preference order of a character's decomposition rows read plainly:
// a usable row (a decomposition that is not empty, not blanks only and
// without "v") that the first of these that holds for any of them accepts,
// the first such row in the store's order.
bool (*const Preferences[])(const Row&) = {
    [](const Row& r) { return length(r[Enter3]) < 3 && fuzz::leftCharacters(r[Bz], 2) == QLatin1String("/1"); },
    [](const Row& r) { return length(r[Enter3]) < 3 && fuzz::leftCharacters(r[Bz], 2) == QLatin1String("/2"); },
    [](const Row& r) { return length(r[Enter3]) < 3; },
    [](const Row& r) { return length(r[Enter3]) < 4 && fuzz::leftCharacters(r[Bz], 2) == QLatin1String("/1"); },
    [](const Row& r) { return length(r[Enter3]) < 4 && fuzz::leftCharacters(r[Bz], 2) == QLatin1String("/2"); },
    [](const Row& r) { return fuzz::leftCharacters(r[Bz], 2) == QLatin1String("/1"); },
    [](const Row& r) { return length(r[Enter3]) < 4; },
    [](const Row&) { return true; },
};

bool usable(const Row& r)
{
    return !r[Hzfj].trimmed().isEmpty() && !r[Hzfj].contains(QLatin1Char('v'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = fuzz::scratch().filePath(QStringLiteral("searchf3.psr"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fuzz::fail(QStringLiteral("cannot write the code table"), path);
        out.write(bytes);
    }
    const Check check(bytes);
    const std::vector<Row> all = plainReading(pf::decodeText(bytes));

    // Loaded as the practice window loads it: the pop-up shows the base
    // edition; the search store holds it ordered by code length.
    DataStore popup;
    DataStore search;
    // One reading fills both, as the window loads them. (The loader names
    // damaged lines on stderr, which goes to the log.)
    const long loaded = pf::LoadReportFile({&popup, &search}, path, Columns);
    if (loaded != long(all.size()))
        check.fail(QStringLiteral("rows loaded"), QStringLiteral("%1, %2 expected").arg(loaded).arg(all.size()));
    check.rows(QStringLiteral("the loaded table"), popup, all);
    check.rows(QStringLiteral("the loaded table in the second store"), search, all);

    auto base = [](const Row& r) { return r[Flag] == QLatin1String("1"); };
    popup.SetFilter(QStringLiteral("flag = '1'"));
    popup.Filter();
    check.rows(QStringLiteral("the pop-up's base edition"), popup, where(all, base));

    search.SetFilter(QStringLiteral("flag = '1'"));
    search.Filter();
    search.SetSort(QStringLiteral("len(enter3) A"));
    search.Sort();
    std::vector<Row> byLength = where(all, base);
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const Row& a, const Row& b) { return length(a[Enter3]) < length(b[Enter3]); });
    check.rows(QStringLiteral("the search store"), search, byLength);

    // Keys typed into a cell: the pop-up shows the base edition's codes that
    // begin with the typed text, in code order.
    std::vector<Row> byCode = all;
    std::stable_sort(byCode.begin(), byCode.end(), [](const Row& a, const Row& b) { return fuzz::before(a[Enter3], b[Enter3]); });
    for (const QString& typed : typedCodes(all)) {
        const qsizetype n = length(typed);
        const QString filter = QStringLiteral("left(enter3, ") + QString::number(n) + QStringLiteral(") = ") +
                               pf::quoted(typed) + QStringLiteral(" and flag = '1'");
        if (popup.SetFilter(filter) != 1)
            check.fail(QStringLiteral("the pop-up's filter is refused"), filter);
        popup.Filter();
        popup.SetSort(QStringLiteral("enter3 A"));
        popup.Sort();
        check.rows(QStringLiteral("the pop-up for ") + fuzz::shown(typed), popup,
                   where(byCode, [&](const Row& r) { return base(r) && fuzz::leftCharacters(r[Enter3], n) == typed; }));
    }

    // A character's pinyin and its preferred decomposition row.
    auto firstFrom = [&byLength](long from, auto holds) -> long {
        for (long r = std::max(1L, from); r <= long(byLength.size()); ++r)
            if (holds(byLength[r - 1]))
                return r;
        return 0;
    };
    const long rows = search.RowCount();
    for (const QString& hz : characters(all)) {
        auto isHz = [&hz](const Row& r) { return r[Hz] == hz; };
        QString e = QStringLiteral("hz = ") + pf::quoted(hz);
        check.found(e, search.Find(e, 1, rows), firstFrom(1, isHz));
        e = QStringLiteral("hz = ") + pf::quoted(hz) + QStringLiteral(" and tmp_py <> \"\"");
        check.found(e, search.Find(e, 1, rows), firstFrom(1, [&](const Row& r) { return isHz(r) && !r[TmpPy].isEmpty(); }));

        // The practice window's own search for the preferred row, and the
        // pinyin and remark the panel shows beside the character (none for
        // the empty character).
        long preferred = 0;
        for (const auto holds : Preferences) {
            if (hz.isEmpty())
                break;
            preferred = firstFrom(1, [&](const Row& r) { return isHz(r) && usable(r) && holds(r); });
            if (preferred >= 1)
                break;
        }
        check.found(QStringLiteral("the preferred row of ") + fuzz::shown(hz),
                    character_rows::preferredRow(search, hz), preferred);
        const long withPinyin = hz.isEmpty() ? 0 : firstFrom(1, [&](const Row& r) { return isHz(r) && !r[TmpPy].isEmpty(); });
        const QString pinyin = withPinyin >= 1 ? byLength[withPinyin - 1][TmpPy] : QString();
        if (character_rows::pinyin(search, hz) != pinyin)
            check.fail(QStringLiteral("the pinyin of ") + fuzz::shown(hz),
                       fuzz::shown(character_rows::pinyin(search, hz)) + QStringLiteral(", ") + fuzz::shown(pinyin) +
                           QStringLiteral(" expected"));
        QString remark = preferred >= 1 ? byLength[preferred - 1][Bz] : QString();
        if (remark.startsWith(QLatin1Char('/')))
            remark = remark.mid(2);
        if (character_rows::remark(search, hz) != remark)
            check.fail(QStringLiteral("the remark of ") + fuzz::shown(hz),
                       fuzz::shown(character_rows::remark(search, hz)) + QStringLiteral(", ") + fuzz::shown(remark) +
                           QStringLiteral(" expected"));
    }
    return 0;
}
