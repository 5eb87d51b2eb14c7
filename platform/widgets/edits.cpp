// The single-line and the multi-line edit.

#include "platform/widgets/edits.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTextDocument>

#include <algorithm>

namespace pf {

// ---- SingleLineEdit -----------------------------------------------------------

SingleLineEdit::SingleLineEdit(const ControlDesign& spec, QWidget* parent) : Control<QLineEdit>(spec, parent)
{
    setText(spec.text);
    if (spec.border == Border::None)
        setFrame(false);
    // Qt emits textEdited for the user's edits but not for setText, so text set from code leaves
    // the flag alone.
    QObject::connect(this, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    initControl();
}

void SingleLineEdit::SetText(const QString& text)
{
    setText(text);
    changed_ = false;
}

// `start` counts from 1 and Qt from 0: SelectText(1, 3) selects the first three characters. A
// start below 1 is taken as 1.
void SingleLineEdit::SelectText(int start, int length) { setSelection(std::max(start - 1, 0), length); }

void SingleLineEdit::raiseModified()
{
    if (!changed_)
        return;
    // Cleared before the handler runs, so a handler that moves the focus away does not get the
    // same change reported twice. The change is used up even when no handler is called.
    changed_ = false;
    if (modified && forwardsEvents())
        modified();
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The change is reported first; the key then goes on up to the
        // window's default button.
        QPointer<SingleLineEdit> self(this);
        // The handler may destroy this edit, in which case the key must not be passed on through
        // it.
        raiseModified();
        if (!self)
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void SingleLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // A key held down sends repeated releases; only the real one at the end is passed on.
    if (!event->isAutoRepeat() && keyup && forwardsEvents())
        keyup(virtualKeyCode(*event), keyFlags(*event));
}

void SingleLineEdit::focusOutEvent(QFocusEvent* event)
{
    QPointer<SingleLineEdit> self(this);
    Control<QLineEdit>::focusOutEvent(event);
    if (self && focusLeavesTheEdit(event->reason()))
        raiseModified();
}

// ---- MultiLineEdit ------------------------------------------------------------

MultiLineEdit::MultiLineEdit(const ControlDesign& spec, QWidget* parent) : Control<QPlainTextEdit>(spec, parent)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(spec.vScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(spec.hScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Without a horizontal scroll bar long lines wrap at the widget's width, as nothing would show
    // that they run on.
    setLineWrapMode(spec.hScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    if (spec.border == Border::None)
        setFrameShape(QFrame::NoFrame);
    // textChanged also comes for text set from code, so the document's modified flag is checked,
    // and SetText clears both flags once it is done.
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (document()->isModified())
            changed_ = true;
    });
    QObject::connect(document(), &QTextDocument::contentsChange, this, [this](int at, int removed, int added) {
        // During SetText kept_ already holds the new text while the document is still being
        // filled; following those steps would mark set characters as entered by the learner.
        if (!settingText_)
            kept_.follow(document()->toRawText(), at, removed, added);
    });
    SetText(spec.text);
    initControl();
}

QString MultiLineEdit::Text() const { return kept_.text(); }

KeptBytesText MultiLineEdit::TextWithBytes() const { return kept_.textWithBytes(); }

void MultiLineEdit::SetText(const QString& text)
{
    SetText(KeptBytesText{text, {}});
}

void MultiLineEdit::SetText(const KeptBytesText& text)
{
    settingText_ = true;
    setPlainText(kept_.reset(text));
    settingText_ = false;
    kept_.follow(document()->toRawText());
    document()->setModified(false);
    moveCursor(QTextCursor::End);
    changed_ = false;
}

void MultiLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && keyup && forwardsEvents())
        keyup(virtualKeyCode(*event), keyFlags(*event));
}

void MultiLineEdit::focusOutEvent(QFocusEvent* event)
{
    QPointer<MultiLineEdit> self(this);
    Control<QPlainTextEdit>::focusOutEvent(event);
    // Enter is a line break here, so leaving the edit is the only moment a change is reported. As
    // in the single-line edit, the flag is cleared before the handler runs.
    if (self && changed_ && focusLeavesTheEdit(event->reason())) {
        changed_ = false;
        if (modified && forwardsEvents())
            modified();
    }
}

}  // namespace pf
