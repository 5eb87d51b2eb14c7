// The benchmarks' main: a widget application (the window benchmarks show the
// practice window offscreen), the generated code table written before the
// first benchmark runs. "--first-keystroke" and "--keystrokes N" run the
// child modes of the window benchmarks (window_session.h).

#include "benchmarks/generated_table.h"
#include "benchmarks/window_session.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The offscreen platform's notes on what it cannot do are no result.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        // A folder of our own: Qt wants one that only its owner may enter.
        const QString runtime = QDir::temp().filePath(QStringLiteral("zerak-bench-runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    qInstallMessageHandler(quietPlatformNotes);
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
