#pragma once
// A program folder in a temporary directory and the practice window opened
// in it, with the runtime's services replaced by fakes (no box is shown, the
// timer ticks only when the test says so).

#include "app/zerak.h"
#include "platform/services/fake_runtime.h"
#include "practice_window/w_zerak.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A temporary program folder. Names are relative, with '/' separators.
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const;
    // Writes bytes as they are (folders made as needed).
    void writeBytes(const QString& relative, const QByteArray& bytes);
    // Writes text in GB18030 (the ANSI code page outside Windows) or UTF-8.
    void writeGb(const QString& relative, const QString& text);
    void writeUtf8(const QString& relative, const QString& text);
    QByteArray readBytes(const QString& relative) const;
    bool exists(const QString& relative) const;
    void remove(const QString& relative);
    // Copies the bundled data folder of the repository into this folder.
    void copyBundledData();
    // A small, known data set: a code table, step table, explanation list,
    // step texts and key characters, one article (see practice_fixture.cpp).
    void writeSmallData();

private:
    QTemporaryDir dir_;
};

class PracticeWindowTest : public ::testing::Test {
protected:
    PracticeWindowTest();
    ~PracticeWindowTest() override;

    // Makes the application object in the program folder (the current
    // directory while the test runs) and runs its open event.
    void start(const QString& commandline = {});
    // Closes the practice window as the learner would (runs its close event).
    void closeWindow();
    // Lets posted events (the synthetic Enter) arrive.
    static void processEvents();

    // Typing into the open cell of dw_1 as the learner does: real key events
    // for ASCII text, an input-method commit for other text.
    void typeKeys(const QString& ascii);
    void pressKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void commitInputMethod(const QString& text);

    pf::FakeTimer* timer() const;  // the practice window's timer

    pf::ScopedFakeRuntime fake;
    ProgramFolder folder;
    std::unique_ptr<zerak> app;
    w_zerak* w = nullptr;

private:
    QString previousDir_;
};
