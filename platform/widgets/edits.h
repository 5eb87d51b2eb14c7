#pragma once
// The edit controls: the single-line and the multi-line edit. `modified`
// runs once for a change the learner made, when the focus leaves for another
// control or window (or, in a single-line edit, on Enter), never for text set
// from code; `keyup` passes each key release as its virtual-key code and
// flags.

#include "platform/widgets/control_base.h"
#include "platform/widgets/kept_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

#include <functional>

namespace pf {

// A single-line edit. `modified` runs when the learner has changed the text
// and presses Enter (before any default button is clicked) or the focus
// leaves for another control or window (not for a pop-up such as its
// context menu); `keyup` runs at every key release with the virtual-key code.
class SingleLineEdit : public Control<QLineEdit> {
public:
    explicit SingleLineEdit(const ControlDesign& spec, QWidget* parent = nullptr);
    QString Text() const { return QLineEdit::text(); }
    // Sets the text from code: not a change that raises `modified`.
    void SetText(const QString& text);
    void SelectText(int start, int length);

    std::function<void()> modified;
    std::function<void(int vk, unsigned flags)> keyup;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void raiseModified();
    bool changed_ = false;
};

// A multi-line edit. Text() gives the text set by code with the learner's
// edits: every character the learner did not change comes back as it was
// set (non-breaking spaces, each line end as CR LF, lone LF or lone CR); a
// line break the learner enters is CR LF. So typing a character and erasing
// it gives the set text again.
class MultiLineEdit : public Control<QPlainTextEdit> {
public:
    explicit MultiLineEdit(const ControlDesign& spec, QWidget* parent = nullptr);
    QString Text() const;
    void SetText(const QString& text);
    // The text with undecodable bytes on its replacement characters: those
    // the learner leaves in place come back from TextWithBytes() with them.
    void SetText(const KeptBytesText& text);
    KeptBytesText TextWithBytes() const;

    std::function<void()> modified;
    std::function<void(int vk, unsigned flags)> keyup;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    KeptText kept_;
    bool settingText_ = false;
    bool changed_ = false;
};

}  // namespace pf
