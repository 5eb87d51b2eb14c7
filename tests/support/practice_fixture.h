#pragma once
// A program folder in a temporary directory and the practice window opened
// in it, with the runtime's services replaced by fakes (no box is shown, the
// timer ticks only when the test says so), and the small helpers the window
// tests share: reading the typing grid and the boxes shown, picking list
// entries and clicking as the learner does.

#include "app/zerak.h"
#include "platform/services/fake_runtime.h"
#include "practice_window/w_zerak.h"
#include "support/qt_printers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QColor;
class QImage;
class QWidget;
namespace pf {
class CheckBox;
class DropDownList;
}

// Text as GB18030 bytes (the ANSI code page outside Windows).
QByteArray gb(const QString& text);
// The pixels of a colour in a picture (the alpha not compared).
int pixelsOf(const QImage& image, const QColor& colour);

// A temporary program folder. Names are relative, with '/' separators.
class ProgramFolder {
public:
    ProgramFolder();
    // A folder whose own name follows this template of QTemporaryDir (its
    // "XXXXXX" replaced), made in the system's temporary folder.
    explicit ProgramFolder(const QString& nameTemplate);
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
    // The program folder named by a template (see ProgramFolder).
    explicit PracticeWindowTest(const QString& folderTemplate);
    ~PracticeWindowTest() override;

    // Makes the application object in the program folder (the current
    // directory while the test runs) and runs its open event.
    void start(const QString& commandline = {});
    // The small data set written (see ProgramFolder::writeSmallData) and the
    // practice window started on it; a fatal failure when none opens.
    void startOnSmallData();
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

    // Picks entry `position` (from 1) of a drop-down list as the learner
    // does: a click opens it, the arrow keys move to the entry and Enter
    // takes it.
    void choose(pf::DropDownList* list, int position);
    // The position (from 1) of the entry with this text, 0 when there is none.
    int entryOf(const pf::DropDownList* list, const QString& text) const;
    // Picks the step at this position of the step list, or the article of
    // this name in the article list, as the learner does.
    void loadStep(int position);
    void loadArticle(const QString& name);
    // Makes the step list show this text as the learner does: the step of
    // that name chosen, or for the empty text the first article (whose load
    // leaves the step list on its empty entry).
    void showInStepList(const QString& text);
    // A left click on the widget's centre, and the posted events after it.
    void click(QWidget* widget);
    // A double click with the left button on the widget's centre.
    void doubleClick(QWidget* widget);
    // Replaces the text of an edit as the learner does: a click into it
    // (its window activated first, as the window system does), Ctrl+A and
    // Delete, then the text typed: keys for ASCII ("\n" as Enter), an
    // input-method commit for every other character.
    void typeInto(QWidget* edit, const QString& text);
    // Types at the end of what a control holds, sent to it as above.
    static void typeText(QWidget* target, const QString& text);
    // Clicks a check box when it is not already in this state.
    void setChecked(pf::CheckBox* box, bool on);
    // Starts the practice clock as the learner does: the first letter
    // typed into the open cell ("a", which leaves its candidates open).
    void startClock();
    // Lets the window timer tick `seconds` times, the wall clock moving on
    // with it; the number of ticks that fired.
    int runClock(int seconds);
    // Makes cell n of the typing grid current as the commit keys do (its
    // entry column opened and current) and gives the grid the focus.
    void moveTo(long cell);

    // A column of the typing grid's row ("<null>" for no value), also as a
    // column prefix and a cell number ("as_code", 3).
    QString cell(const QString& column) const;
    QString cell(const char* prefix, long n) const;
    // The check colour of a column: of "as_code" + n, or of prefix + n.
    QString colour(int n) const;
    QString colour(const char* prefix, long n) const;
    // The texts of the boxes shown so far with this title, in order.
    QStringList boxes(const QString& title) const;

    pf::ScopedFakeRuntime fake;
    ProgramFolder folder;
    std::unique_ptr<zerak> app;
    w_zerak* w = nullptr;

private:
    QString previousDir_;
};
