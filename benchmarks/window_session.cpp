/*
 * Runs the real application in a scratch copy of the data folder and drives its practice window
 * with simulated keys. Opening prepares the files, makes the copy the current directory and only
 * then starts the application, which takes its folder from there. After each key the event queue
 * is processed, so the time of a key includes the work it posts. The current directory belongs to
 * the whole process, so sessions must not overlap.
 */
#include "benchmarks/window_session.h"

#include "app/zerak.h"
#include "benchmarks/generated_table.h"
#include "platform/widgets/datawindow.h"
#include "practice_window/w_zerak.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

#include <stdexcept>

namespace bench {

namespace {

void copyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy refuses to overwrite an existing file.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString());
}

}  // namespace

Session::Session(Table table)
{
    if (table == Table::Generated) {
        QFile f(generatedTable().path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the generated code table");
        open(QString::fromUtf8(f.readAll()));
    } else {
        // A code of digits: no typed letter begins it.
        open(tableText({{QStringLiteral("口"), QStringLiteral("00"), QStringLiteral("1"), QString(),
                         QStringLiteral("口"), QStringLiteral("kou3")}}));
    }
}

Session::Session(const QString& tableText)
{
    open(tableText);
}

void Session::open(const QString& tableText)
{
    const QString source = QStringLiteral(ZERAK_SOURCE_DIR "/data");
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // The relative path keeps the subfolders of the data folder.
        copyFile(from, dir_.filePath(QDir(source).relativeFilePath(from)));
    }
    QDir(dir_.path()).mkpath(QStringLiteral("history"));
    // Written after the copying, so this table replaces one of the same name from the data folder.
    QFile f(dir_.filePath(QStringLiteral("searchf3.psr")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the code table");
    f.write(tableText.toUtf8());
    f.close();

    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    app_ = std::make_unique<zerak>();
    // An empty command line is not "-s", so this opens the practice window.
    app_->open(QString());
    window_ = app_->practiceWindow();
    if (!window_ || !QTest::qWaitForWindowExposed(window_))
        throw std::runtime_error("the practice window did not open");
    // Being exposed is not enough: keys go to the focus widget, and only an active window has one.
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_))
        throw std::runtime_error("the practice window did not become active");
    // Lets the work left from starting finish, so that it is not counted with the first key.
    for (int i = 0; i < 10; ++i)
        settle();
}

Session::~Session()
{
    // The application closes its windows while its folder is still the current one; the old
    // directory returns afterwards.
    app_.reset();
    settle();
    QDir::setCurrent(previousDir_);
}

void Session::settle()
{
    // The first pass delivers the posted events (the update requests among
    // them); the second whatever those posted in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QWidget* Session::keyTarget() const
{
    QWidget* focus = QApplication::focusWidget();
    // Asked anew for each key, since typing can move the focus; without a focus widget the key
    // goes to dw_1.
    return focus ? focus : window_->dw_1;
}

void Session::typeLetter(char letter)
{
    QTest::keyClick(keyTarget(), letter);
    settle();
}

void Session::eraseEntry(qsizetype letters)
{
    // One press more than there are letters: after three letters come four, the last on an entry
    // already emptied.
    for (qsizetype i = 0; i <= letters; ++i)
    {
        QTest::keyClick(keyTarget(), Qt::Key_Backspace);
        settle();
    }
}

}  // namespace bench
