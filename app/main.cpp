// Starts the typing tutor: the command line decides between the practice
// window and the code lookup alone ("-s").

#include "app/zerak.h"
#include "platform/services/runtime.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    // The runtime hands the application the text after the program's own
    // name; read it before QApplication takes out the options it knows.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    const std::optional<QString> commandline =
        words.isEmpty() ? std::optional<QString>(QString()) : std::optional<QString>(words.join(' '));

    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("zerak"));
    application.setQuitOnLastWindowClosed(true);

    pf::setRuntime(pf::makeDefaultRuntime());
    zerak app;
    app.open(commandline);
    return application.exec();
}
