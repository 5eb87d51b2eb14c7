// The practice window as the learner uses it, shown (offscreen) on the
// bundled data with the generated 30,000-row code table:
//
//   Window_Keystroke        one letter typed into the open cell: the key
//                           events, editchanged, the pop-up's filter and
//                           sort, the pop-up placed and shown, and the
//                           posted events processed until the changed
//                           regions are painted into the backing store.
//                           Each round types the three letters of a code
//                           that occurs (so the list narrows from one
//                           letter to three), then, untimed, takes them
//                           back with Backspace and hides the pop-up.
//   Window_KeystrokeOneRow  the same with a code table of one row, whose code
//                           no letter typed begins: what the window costs
//                           when the engine has nothing to do and the pop-up
//                           lists nothing.
//   Window_FirstKeystroke   the first letter after the program has started
//                           and painted its window, each in a process of its
//                           own (this program started again with
//                           --first-keystroke), so that nothing is warm.
//
// Times are per keystroke; the counter "median" is the median keystroke of
// the run (manual timing, one keystroke an iteration).
//
// "zerak_bench --keystrokes N" types N letters as Window_Keystroke does,
// outside the benchmark library, for a profiler:
//   valgrind --tool=callgrind --toggle-collect='bench::Session::typeLetter(char)'
//            zerak_bench --keystrokes 300

#include "benchmarks/generated_table.h"
#include "benchmarks/window_session.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The letters of the codes typed in turn; after the last letter of a code
// the entry is taken back (untimed).
class Typist {
public:
    explicit Typist(bench::Session& session) : session_(session) {}
    double next()
    {
        const QString& code = codes_[round_ % codes_.size()];
        const auto start = Clock::now();
        session_.typeLetter(code.at(letter_).toLatin1());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (++letter_ == code.size()) {
            session_.eraseEntry(code.size());
            letter_ = 0;
            ++round_;
        }
        return seconds;
    }

private:
    bench::Session& session_;
    const std::vector<QString>& codes_ = bench::generatedTable().prefixes[3];
    std::size_t round_ = 0;
    qsizetype letter_ = 0;
};

void keystrokes(benchmark::State& state, bench::Session::Table table)
{
    bench::Session session(table);
    Typist typist(session);
    std::vector<double> times;
    for (auto _ : state) {
        const double seconds = typist.next();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["median"] = benchmark::Counter(median(times) * 1e6);
}

void BM_Window_Keystroke(benchmark::State& state) { keystrokes(state, bench::Session::Table::Generated); }
void BM_Window_KeystrokeOneRow(benchmark::State& state) { keystrokes(state, bench::Session::Table::OneRow); }

void BM_Window_FirstKeystroke(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-keystroke")});
        child.waitForFinished(60000);
        bool ok = false;
        const double seconds = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
        if (!ok || child.exitCode() != 0) {
            state.SkipWithError("the child process measured nothing");
            break;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["median"] = benchmark::Counter(median(times) * 1e6);
}

BENCHMARK(BM_Window_Keystroke)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Window_KeystrokeOneRow)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Window_FirstKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15);

}  // namespace

namespace bench {

// In a fresh process: start, paint, and time one letter.
int firstKeystrokeChild()
{
    Session session(Session::Table::Generated);
    const QString& code = generatedTable().prefixes[3].front();
    const auto start = Clock::now();
    session.typeLetter(code.at(0).toLatin1());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%.9f\n", seconds);
    return 0;
}

// For a profiler: the keystrokes of Window_Keystroke, `count` of them.
int keystrokesChild(int count)
{
    Session session(Session::Table::Generated);
    Typist typist(session);
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(typist.next());
    std::printf("%d keystrokes, median %.1f us\n", count, median(times) * 1e6);
    return 0;
}

}  // namespace bench
