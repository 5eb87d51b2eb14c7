#pragma once
// The practice window for the window benchmarks: the bundled data folder
// copied into a temporary program folder, with the generated code table (or
// one of one row, or one given) as searchf3.psr, the application started in
// it as the program starts, and the window shown offscreen and painted. Letters
// reach the window as key presses and releases into the focus widget, and
// every letter returns only when the posted events it caused (the repaints
// among them) have been processed.

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QWidget;
class zerak;
class w_zerak;

namespace bench {

class Session {
public:
    enum class Table { Generated, OneRow };
    explicit Session(Table table);
    // With a code table of this text (tab-separated, heading first).
    explicit Session(const QString& tableText);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void typeLetter(char letter);
    // Backspace once per letter typed, then once in the empty cell, which
    // hides the pop-up.
    void eraseEntry(qsizetype letters);
    w_zerak* window() const { return window_; }

private:
    void open(const QString& tableText);
    QWidget* keyTarget() const;
    static void settle();

    QTemporaryDir dir_;
    QString previousDir_;
    std::unique_ptr<zerak> app_;
    w_zerak* window_ = nullptr;
};

// The child of Window_FirstKeystroke: prints the time of the first letter.
int firstKeystrokeChild();
// "--keystrokes N": N letters as Window_Keystroke types them.
int keystrokesChild(int count);

}  // namespace bench
