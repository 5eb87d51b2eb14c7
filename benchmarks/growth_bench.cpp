// How two searches of the practice window grow with their input (the
// library fits the growth and prints it as "BigO"):
//
//   PreferredRow/N  the preferred code-table row of a character that has N
//                   rows with a decomposition of blanks (passed over) and one
//                   usable row after them, in the practice window's search
//                   store with N rows of other characters: the work of every
//                   change of the current cell;
//   ReviewText/N    the review text of a source of N characters, all
//                   different, drawn by a fixed pseudo-random sequence.

#include "benchmarks/generated_table.h"
#include "benchmarks/window_session.h"
#include "practice_text/review_text.h"
#include "practice_window/w_zerak.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

const QString kCharacter = QString::fromUtf8("阿");

QString blankRowsTable(long blankRows)
{
    std::vector<bench::CodeRow> rows;
    for (long i = 0; i < blankRows; ++i)
        rows.push_back({kCharacter, QStringLiteral("bk"), QStringLiteral("1"), QStringLiteral("/1"),
                        QStringLiteral("  "), QStringLiteral("a1")});
    rows.push_back({kCharacter, QStringLiteral("bkdw"), QStringLiteral("1"), QString(), QString::fromUtf8("阝可"),
                    QStringLiteral("a1")});
    // As many rows of other characters, with longer codes: they come after
    // the character's rows in the search store.
    for (long i = 0; i < blankRows; ++i)
        rows.push_back({QString(QChar(char16_t(0x5000 + i % 8000))), QStringLiteral("xyz"), QStringLiteral("1"),
                        QString(), QString::fromUtf8("丁口"), QStringLiteral("ke3")});
    return bench::tableText(rows);
}

void BM_Window_PreferredRow(benchmark::State& state)
{
    bench::Session session(blankRowsTable(state.range(0)));
    Hints& hints = session.window()->hints;
    for (auto _ : state)
        benchmark::DoNotOptimize(hints.f_bestline(kCharacter));
    state.SetComplexityN(state.range(0));
}

QString distinctCharacters(long n)
{
    QString text;
    for (long i = 0; i < n; ++i) {
        // The CJK ideographs, then characters outside the basic plane.
        const char32_t c = i < 20000 ? char32_t(0x4E00 + i) : char32_t(0x20000 + i - 20000);
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

void BM_ReviewText(benchmark::State& state)
{
    const QString source = distinctCharacters(state.range(0));
    std::mt19937 rng(7);
    for (auto _ : state) {
        const QString text = reviewText(source, [&rng](long n) {
            return std::uniform_int_distribution<long>(1, n)(rng);
        });
        benchmark::DoNotOptimize(text.size());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Window_PreferredRow)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_ReviewText)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
