// The benchmarks' main: a widget application (the window benchmarks show the
// practice window offscreen), the generated code table written before the
// first benchmark runs.

#include "benchmarks/generated_table.h"
#include "benchmarks/window_session.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", "/tmp");
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--first-keystroke") == 0)
        return bench::firstKeystrokeChild();
    if (argc == 3 && std::strcmp(argv[1], "--keystrokes") == 0)
        return bench::keystrokesChild(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::generatedTable();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
