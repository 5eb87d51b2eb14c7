// The close of the practice window killed at random moments of its writes:
// each key of the settings file reads back its old value or its new one,
// every other byte stays, and no temporary file of a killed write survives
// the next close that comes a minute later. The killed program is this test binary, started again in
// a child process that opens the practice window in the parent's program
// folder, changes the hint switch, the step and the fonts with real keys and
// clicks, and closes the window.

#include "support/file_age.h"
#include "support/practice_fixture.h"

#include "platform/services/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

namespace {

const char kChildFolder[] = "TARVIK_KILLED_CLOSE_FOLDER";
const char kChildPlan[] = "TARVIK_KILLED_CLOSE_PLAN";  // steps down, F7 presses, F8 presses
const QByteArray kValuesMark = "<<values>>";
const QByteArray kClosingMark = "<<closing>>";
const QByteArray kClosedMark = "<<closed>>";

struct Key {
    const char* section;
    const char* name;
};
const Key kWrittenKeys[] = {
    {"Save", "HintShow"}, {"Save", "Part"}, {"Save", "Essay"}, {"UI", "FontFace"}, {"UI", "FontSize"},
};

using Values = std::map<QString, QString>;  // key name -> value

// The settings file with these values, every other line as installed.
QByteArray settingsFile(const Values& v)
{
    const QString text = QStringLiteral("; 设置文件\r\n[Save]\r\nHintShow=") + v.at("HintShow") +
                         QStringLiteral("\r\nPart=") + v.at("Part") + QStringLiteral("\r\nEssay=") + v.at("Essay") +
                         QStringLiteral("\r\nAdministrator=true\r\nMine=keep me\r\n\r\n[UI]\r\nFontFace=") +
                         v.at("FontFace") + QStringLiteral("\r\nFontSize=") + v.at("FontSize") +
                         QStringLiteral("\r\n");
    return text.toUtf8();
}

// ---- the child: one run of the program up to its close ----------------------------------

void press(QWidget* fallback, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QTest::keyClick(target, key);
    QCoreApplication::processEvents();
}

void runChild()
{
    const QString folder = qEnvironmentVariable(kChildFolder);
    const QStringList plan = qEnvironmentVariable(kChildPlan).split(QLatin1Char(','));
    pf::ScopedFakeRuntime fake;
    QDir::setCurrent(folder);
    auto app = std::make_unique<zerak>();
    app->open(QString());
    w_zerak* w = app->practiceWindow();
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();

    QTest::mouseClick(w->cbx_f1, Qt::LeftButton);
    w->ddlb_1->setFocus();
    for (int i = 0; i < plan.value(0).toInt(); ++i)
        QTest::keyClick(w->ddlb_1, Qt::Key_Down);
    QCoreApplication::processEvents();
    w->dw_1->SetFocus();
    QCoreApplication::processEvents();
    for (int i = 0; i < plan.value(1).toInt(); ++i)
        press(w->dw_1, Qt::Key_F7);
    for (int i = 0; i < plan.value(2).toInt(); ++i)
        press(w->dw_1, Qt::Key_F8);

    // What the window now shows, which its close is to write.
    const QString values = QStringLiteral("HintShow=%1|Part=%2|Essay=%3|FontFace=%4|FontSize=%5")
                               .arg(w->cbx_f1->Checked() ? "true" : "false")
                               .arg(w->ddlb_1->SelectedIndex())
                               .arg(w->ddlb_3->Text(), w->dw_1->Describe("as_chinese4.Font.Face"),
                                    w->dw_1->Describe("as_chinese4.Font.Height"));
    std::fprintf(stdout, "\n%s%s\n%s\n", kValuesMark.constData(), values.toUtf8().constData(),
                 kClosingMark.constData());
    std::fflush(stdout);
    w->close();
    std::fprintf(stdout, "\n%s\n", kClosedMark.constData());
    std::fflush(stdout);
    app.reset();
}

// ---- the parent ----------------------------------------------------------------------

class ChildRun {
public:
    ChildRun(const QString& folder, const QString& plan)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildFolder, folder);
        env.insert(kChildPlan, plan);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=SettingsKilledClose.*")});
    }
    ~ChildRun()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    // Waits until the child prints the mark; false when it ends first.
    bool waitFor(const QByteArray& mark)
    {
        while (!output_.contains(mark)) {
            if (process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(100);
            output_ += process_.readAllStandardOutput();
        }
        return true;
    }

    // The values the child announced before its close.
    Values announced() const
    {
        Values values;
        const qsizetype start = output_.indexOf(kValuesMark) + kValuesMark.size();
        const QString line = QString::fromUtf8(output_.mid(start, output_.indexOf('\n', start) - start));
        for (const QString& pair : line.split(QLatin1Char('|'))) {
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            values[pair.left(equals)] = pair.mid(equals + 1);
        }
        return values;
    }

    void kill()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }

    bool finish()
    {
        const bool finished = process_.waitForFinished(60000);
        output_ += process_.readAllStandardOutput();
        return finished && process_.exitStatus() == QProcess::NormalExit;
    }

    QByteArray output() const { return output_; }

private:
    QProcess process_;
    QByteArray output_;
};

Values readValues(const QString& file)
{
    Values values;
    for (const Key& key : kWrittenKeys)
        values[key.name] = pf::ProfileString(file, key.section, key.name, QStringLiteral("<missing>"));
    return values;
}

QStringList filesBesides(const QString& folder, const QStringList& expected)
{
    QStringList extra = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : expected)
        extra.removeAll(name);
    return extra;
}

TEST(SettingsKilledClose, EveryKeyReadsOldOrNewAndNoTemporarySurvivesTheNextClose)
{
    if (qEnvironmentVariableIsSet(kChildFolder)) {
        runChild();
        return;
    }

    ProgramFolder folder;
    folder.writeSmallData();
    const QString ini = folder.file("config.ini");
    const Values installed{{"HintShow", "false"}, {"Part", "1"}, {"Essay", "old.txt"},
                           {"FontFace", QStringLiteral("宋体")}, {"FontSize", "-20"}};
    folder.writeBytes("config.ini", settingsFile(installed));
    const QStringList ownFiles = filesBesides(folder.path(), {});

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // One close that runs to its end tells how long the writes take.
    qint64 closeNanoseconds = 0;
    {
        ChildRun child(folder.path(), "1,0,0");
        ASSERT_TRUE(child.waitFor(kClosingMark)) << child.output().constData();
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(child.waitFor(kClosedMark)) << child.output().constData();
        closeNanoseconds = std::max<qint64>(clock.nsecsElapsed(), 1000000);
        ASSERT_TRUE(child.finish());
        EXPECT_EQ(readValues(ini), child.announced());
    }

    // Forty runs, and more while no kill has yet fallen inside a write or a
    // temporary it left has not yet met a close that runs to its end: on a
    // busy machine the moments drift, so the count of runs is not fixed.
    int killsLeavingATemporary = 0;
    bool leftoverPending = false;
    for (int run = 1; run <= 40 || ((killsLeavingATemporary == 0 || leftoverPending) && run <= 400); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const Values before = readValues(ini);
        const QString plan = QStringLiteral("%1,%2,%3").arg(1 + run % 3).arg(1 + run % 2).arg(run % 3);
        const bool killed = run % 5 != 0;

        if (!killed) {
            // This close comes a while after the killed ones: what they left is
            // no longer taken for the write of another running copy.
            for (const QString& name : filesBesides(folder.path(), ownFiles))
                ASSERT_TRUE(test_support::ageFile(folder.file(name), 120)) << qPrintable(name);
        }
        ChildRun child(folder.path(), plan);
        ASSERT_TRUE(child.waitFor(kClosingMark)) << child.output().constData();
        const Values after = child.announced();
        if (killed) {
            std::uniform_int_distribution<qint64> moment(0, closeNanoseconds * 5 / 4);
            std::this_thread::sleep_for(std::chrono::nanoseconds(moment(random)));
            child.kill();
        } else {
            ASSERT_TRUE(child.finish()) << child.output().constData();
        }

        // Each key holds its old value or its new one; the file is exactly
        // the installed one with those values.
        const Values now = readValues(ini);
        for (const auto& [key, value] : now)
            EXPECT_TRUE(value == before.at(key) || value == after.at(key))
                << qPrintable(key) << " = " << qPrintable(value) << ", was " << qPrintable(before.at(key))
                << ", to become " << qPrintable(after.at(key));
        EXPECT_EQ(folder.readBytes("config.ini"), settingsFile(now));

        const QStringList extra = filesBesides(folder.path(), ownFiles);
        if (killed) {
            killsLeavingATemporary += extra.isEmpty() ? 0 : 1;
            leftoverPending = leftoverPending || !extra.isEmpty();
        } else {
            EXPECT_TRUE(extra.isEmpty()) << "left by earlier killed closes: " << qPrintable(extra.join(' '));
            EXPECT_EQ(now, after);
            leftoverPending = false;
        }
    }
    // The kills fell inside the writes often enough to leave temporary files.
    EXPECT_GT(killsLeavingATemporary, 0);
}

}  // namespace
