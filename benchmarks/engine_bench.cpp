// The grid engine against SQLite in memory, on the work the practice window
// does at every keystroke and every change of the current cell:
//
//   FilterSort1/2/3  the candidate pop-up: filter a 30,000-row code table by a
//                    typed prefix of 1, 2 or 3 letters and the base edition,
//                    sort by code, read the first row;
//   Finds16          the sixteen searches for one character in the search
//                    store (base edition, shortest codes first);
//   Finds16Wide      the same, each character searched only once in a long
//                    run, so that no search text repeats soon;
//   Load             loading the table from its tab-separated file.
//
// The table is generated, the same on every run (generated_table.h).

#include "benchmarks/generated_table.h"
#include "platform/engine/datastore.h"
#include "platform/engine/quote.h"
#include "platform/engine/report_file.h"
#include "platform/services/files.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

using bench::kRows;

const QStringList& kColumns = bench::codeColumns();

const bench::GeneratedTable& table() { return bench::generatedTable(); }

// ---- our engine ----------------------------------------------------------------

struct EngineStores {
    // The two stores are separate because the pop-up's filter and sort change at each round, while
    // the order of the search store must stay fixed.
    pf::DataStore popup;   // the candidate pop-up: base edition, file order
    pf::DataStore search;  // the search store: base edition, shortest codes first
    EngineStores()
    {
        pf::LoadReportFile(popup, table().path, kColumns);
        popup.SetFilter("flag = '1'");
        popup.Filter();
        pf::LoadReportFile(search, table().path, kColumns);
        search.SetFilter("flag = '1'");
        search.Filter();
        // Find returns the first match in row order, so this sort is what makes it prefer short
        // codes.
        search.SetSort("len(enter3) A");
        search.Sort();
    }
};

EngineStores& engine()
{
    // Built at the first call, which the benchmarks make before their timed loop, so loading is
    // not counted. The stores are shared by the benchmarks and never destroyed.
    static EngineStores* s = new EngineStores;
    return *s;
}

// Replaces filter and sort in each round, so a round does not depend on the one before. For the
// typed text "ab" the filter compares left(enter3, 2) with "ab" and also asks for flag 1.
void engineFilterSort(benchmark::State& state, int letters)
{
    pf::DataStore& popup = engine().popup;
    const auto& prefixes = table().prefixes[letters];
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycles through the prefixes, so the run may be longer than their list.
        const QString& typed = prefixes[i++ % prefixes.size()];
        popup.SetFilter("left(enter3, " + QString::number(typed.size()) + ") = " + pf::quoted(typed) +
                        " and flag = '1'");
        popup.Filter();
        popup.SetSort("enter3 A");
        popup.Sort();
        // Rows count from 1. Reading the first one and handing it to DoNotOptimize keeps the
        // compiler from dropping the work.
        benchmark::DoNotOptimize(popup.GetItemString(1, u"hz"));
    }
}

// The seven extra conditions of the preferred-row search. They must stay equivalent, in the same
// order, to the SQL tails in SqliteDb, or the two sides no longer measure the same work.
const char* const kBestTails[] = {
    " and len(enter3)<3 and left(bz,2)='/1'", " and len(enter3)<3 and left(bz,2)='/2'", " and len(enter3)<3",
    " and len(enter3)<4 and left(bz,2)='/1'", " and len(enter3)<4 and left(bz,2)='/2'", " and left(bz,2)='/1'",
    " and len(enter3)<4"};

void engineFinds16(benchmark::State& state, std::size_t characterCount)
{
    pf::DataStore& search = engine().search;
    const auto& chars = table().characters;
    // Limits the index to characters that exist; a huge count therefore means the whole list.
    characterCount = std::min(characterCount, chars.size());
    // Read once, since nothing changes the search store after it is built.
    const long n = search.RowCount();
    std::size_t i = 0;
    for (auto _ : state) {
        const QString& c = chars[i++ % characterCount];
        long found = search.Find("hz=" + pf::quoted(c), 1, n);
        found += search.Find("hz=" + pf::quoted(c) + " and tmp_py<>\"\"", 1, n);
        const QString base =
            "hz = " + pf::quoted(c, '\'') + " and LEN(hzfj)>0 and pos(hzfj, 'v')<1 and trim(hzfj)<>''";
        // Two plain searches and two rounds of seven tails make 2 + 2 * 7 = 16. The row numbers
        // are summed so that each result is used.
        for (int round = 0; round < 2; ++round)
            for (const char* tail : kBestTails)
                found += search.Find(base + QLatin1String(tail), 1, n);
        benchmark::DoNotOptimize(found);
    }
}

// ---- SQLite ----------------------------------------------------------------------

void check(int rc, sqlite3* db)
{
    // Takes the three codes that mean success: done without rows, a row ready, or finished. Others
    // become an exception with the connection's last message.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for long. The
    // length -1 means that the SQL ends at its zero byte. The caller owns the result.
    check(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr), db);
    return stmt;
}

void exec(sqlite3* db, const char* sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

// The length is in bytes, two for each UTF-16 unit. SQLITE_STATIC makes SQLite keep the pointer
// without copying, so the text must stay alive and unchanged until the statement has been stepped
// and reset.
void bindText(sqlite3_stmt* stmt, int index, QStringView text)
{
    sqlite3_bind_text16(stmt, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_STATIC);
}

// Loads the table file into a new in-memory database the way an engineer
// would: one prepared insert in one transaction, then the two indexes.
sqlite3* sqliteLoad(const QString& path, const char* table, bool baseEditionByCodeLength)
{
    // Must live through the whole insert loop, because the bound fields are views into it.
    const std::optional<QString> text = pf::readTextFile(path);
    sqlite3* db = nullptr;
    check(sqlite3_open(":memory:", &db), db);
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    // The columns stand in the file's order, as the insert binds them by position.
    exec(db, (std::string("CREATE TABLE ") + table +
              "(hz TEXT, enter3 TEXT, flag TEXT, bz TEXT, hzfj TEXT, tmp_py TEXT)").c_str());
    exec(db, "BEGIN");
    sqlite3_stmt* insert =
        prepare(db, (std::string("INSERT INTO ") + table + " VALUES(?1, ?2, ?3, ?4, ?5, ?6)").c_str());
    // Without a text the view is empty; its single empty line counts as the heading and the table
    // gets no rows.
    QStringView rest = text ? QStringView(*text) : QStringView();
    bool heading = true;
    for (QStringView line : rest.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Skips the heading and the empty piece that split leaves after the last line break.
        if (heading || line.isEmpty()) {
            heading = false;
            continue;
        }
        int field = 1;
        for (QStringView value : line.split(u'\t'))
            if (field <= 6)
                bindText(insert, field++, value);
        // Six bound values leave the counter at 7. A shorter line is skipped before the step, and
        // its values are overwritten by the next line; fields beyond the sixth are ignored.
        if (field != 7)
            continue;
        check(sqlite3_step(insert), db);
        // A stepped statement accepts new bindings only after a reset.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    exec(db, (std::string("CREATE INDEX ") + table + "_enter3 ON " + table + "(enter3)").c_str());
    exec(db, (std::string("CREATE INDEX ") + table + "_hz ON " + table + "(hz)").c_str());
    // The query below names the table "code", so this option needs that table name.
    if (baseEditionByCodeLength) {
        // The search store as its own table: base-edition rows, shortest codes
        // first, so that rowid order is the store's order.
        exec(db, "CREATE TABLE search AS SELECT * FROM code WHERE flag = '1' ORDER BY length(enter3), rowid");
        exec(db, "CREATE INDEX search_enter3 ON search(enter3)");
        exec(db, "CREATE INDEX search_hz ON search(hz)");
    }
    return db;
}

struct SqliteDb {
    sqlite3* db;
    sqlite3_stmt* candidates;
    sqlite3_stmt* finds[16];
    SqliteDb()
    {
        db = sqliteLoad(table().path, "code", true);
        // A prefix is searched as a half-open range, which the index on enter3 can serve. Equal
        // codes stay in file order through the rowid.
        candidates = prepare(db,
                             "SELECT rowid, hz FROM code WHERE enter3 >= ?1 AND enter3 < ?2 AND flag = '1' "
                             "ORDER BY enter3, rowid");
        finds[0] = prepare(db, "SELECT rowid FROM search WHERE hz = ?1 ORDER BY rowid LIMIT 1");
        finds[1] = prepare(db, "SELECT rowid FROM search WHERE hz = ?1 AND tmp_py <> '' ORDER BY rowid LIMIT 1");
        const char* tails[] = {"AND length(enter3) < 3 AND substr(bz, 1, 2) = '/1'",
                               "AND length(enter3) < 3 AND substr(bz, 1, 2) = '/2'",
                               "AND length(enter3) < 3",
                               "AND length(enter3) < 4 AND substr(bz, 1, 2) = '/1'",
                               "AND length(enter3) < 4 AND substr(bz, 1, 2) = '/2'",
                               "AND substr(bz, 1, 2) = '/1'",
                               "AND length(enter3) < 4"};
        // Fills slots 2 to 15: round 1 with k = 6 gives 2 + 7 + 6 = 15. The repeated statements
        // mirror the engine's second round.
        for (int round = 0; round < 2; ++round)
            for (int k = 0; k < 7; ++k)
                finds[2 + round * 7 + k] = prepare(
                    db, (std::string("SELECT rowid FROM search WHERE hz = ?1 AND length(hzfj) > 0 AND "
                                     "instr(hzfj, 'v') < 1 AND trim(hzfj) <> '' ") +
                         tails[k] + " ORDER BY rowid LIMIT 1")
                            .c_str());
    }
};

SqliteDb& sqlite()
{
    // Like engine(), built once outside the timed loop and then shared; its connection and
    // statements stay open.
    static SqliteDb* s = new SqliteDb;
    return *s;
}

void sqliteFilterSort(benchmark::State& state, int letters)
{
    SqliteDb& s = sqlite();
    const auto& prefixes = table().prefixes[letters];
    std::vector<sqlite3_int64> rows;
    // Space for the largest possible result, so that the vector does not grow inside the timed
    // loop.
    rows.reserve(kRows);
    std::size_t i = 0;
    for (auto _ : state) {
        const QString& typed = prefixes[i++ % prefixes.size()];
        QString upper = typed;
        // The upper bound is the prefix with its last letter raised by one: "ab" searches from
        // "ab" up to but not including "ac", and "z" ends before "{". The prefix must not be
        // empty.
        upper[upper.size() - 1] = QChar(upper.back().unicode() + 1);
        bindText(s.candidates, 1, typed);
        bindText(s.candidates, 2, upper);
        rows.clear();
        QString first;
        // Steps through the complete result, because the engine's filter and sort also cover all
        // matching rows. Only the first row's text is read; fromUtf16 copies it before the next
        // step invalidates SQLite's buffer.
        while (sqlite3_step(s.candidates) == SQLITE_ROW) {
            if (rows.empty())
                first = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(s.candidates, 1)));
            rows.push_back(sqlite3_column_int64(s.candidates, 0));
        }
        // Ends the query before the next round binds new texts; the upper bound is a local of this
        // round and is gone by then.
        sqlite3_reset(s.candidates);
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(rows.data());
    }
}

void sqliteFinds16(benchmark::State& state, std::size_t characterCount)
{
    SqliteDb& s = sqlite();
    const auto& chars = table().characters;
    characterCount = std::min(characterCount, chars.size());
    std::size_t i = 0;
    for (auto _ : state) {
        const QString& c = chars[i++ % characterCount];
        sqlite3_int64 found = 0;
        for (sqlite3_stmt* stmt : s.finds) {
            bindText(stmt, 1, c);
            // LIMIT 1 makes one step enough. A search without a match adds nothing.
            if (sqlite3_step(stmt) == SQLITE_ROW)
                found += sqlite3_column_int64(stmt, 0);
            sqlite3_reset(stmt);
        }
        benchmark::DoNotOptimize(found);
    }
}

// ---- the pairs ---------------------------------------------------------------------

void BM_Engine_FilterSort1(benchmark::State& s) { engineFilterSort(s, 1); }
void BM_Sqlite_FilterSort1(benchmark::State& s) { sqliteFilterSort(s, 1); }
void BM_Engine_FilterSort2(benchmark::State& s) { engineFilterSort(s, 2); }
void BM_Sqlite_FilterSort2(benchmark::State& s) { sqliteFilterSort(s, 2); }
void BM_Engine_FilterSort3(benchmark::State& s) { engineFilterSort(s, 3); }
void BM_Sqlite_FilterSort3(benchmark::State& s) { sqliteFilterSort(s, 3); }
// A practice text's characters: a few hundred, searched again and again.
void BM_Engine_Finds16(benchmark::State& s) { engineFinds16(s, 256); }
void BM_Sqlite_Finds16(benchmark::State& s) { sqliteFinds16(s, 256); }
// Every character of the table in turn.
void BM_Engine_Finds16Wide(benchmark::State& s) { engineFinds16(s, 1u << 30); }
// The count is far above the number of characters and is cut to it, so the whole list is used.
void BM_Sqlite_Finds16Wide(benchmark::State& s) { sqliteFinds16(s, 1u << 30); }

void BM_Engine_Load(benchmark::State& state)
{
    const QString& path = table().path;
    for (auto _ : state) {
        // A fresh store in each round; its destruction is timed too, as closing the database is on
        // the SQLite side.
        pf::DataStore store;
        benchmark::DoNotOptimize(pf::LoadReportFile(store, path, kColumns));
    }
}

void BM_Sqlite_Load(benchmark::State& state)
{
    const QString& path = table().path;
    for (auto _ : state) {
        // Without the search table: one table and its two indexes are enough to compare with one
        // loaded store.
        sqlite3* db = sqliteLoad(path, "code", false);
        // Frees the in-memory database. The insert statement has been finalized by then; an open
        // one would make this call fail as busy.
        sqlite3_close(db);
    }
}

// Each engine benchmark is registered next to its SQLite partner, so their results are printed
// together.
BENCHMARK(BM_Engine_FilterSort1);
BENCHMARK(BM_Sqlite_FilterSort1);
BENCHMARK(BM_Engine_FilterSort2);
BENCHMARK(BM_Sqlite_FilterSort2);
BENCHMARK(BM_Engine_FilterSort3);
BENCHMARK(BM_Sqlite_FilterSort3);
BENCHMARK(BM_Engine_Finds16);
BENCHMARK(BM_Sqlite_Finds16);
BENCHMARK(BM_Engine_Finds16Wide);
BENCHMARK(BM_Sqlite_Finds16Wide);
BENCHMARK(BM_Engine_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Load)->Unit(benchmark::kMillisecond);

}  // namespace
