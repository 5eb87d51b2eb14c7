// The command button, its default and cancel roles, and Enter on a focused
// button.

#include "platform/widgets/command_button.h"

#include <QKeyEvent>
#include <QVariant>

namespace pf {

namespace {

// Lets a push button answer Enter or Esc pressed elsewhere in its window. The button filters the
// events of its top-level window and records itself there in a property per role, so the last
// button to claim a role is the one that answers. Qt's own default handling is switched off, and a
// further window property makes Enter press the focused button instead.
const char* const EnterPressesFocusedButton = "pfEnterPressesFocusedButton";

bool isEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

CommandButton::CommandButton(const ControlDesign& spec, QWidget* parent) : Control<QPushButton>(spec, parent)
{
    setText(spec.text);
    setAutoDefault(false);
    setDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        if (clicked && forwardsEvents())
            clicked();
    });
    initControl();
}

// Moves the event filter when the top-level window differs from the one watched so far, then
// claims the roles on it. A button that is its own window has nothing to watch, and its roles wait
// in the flags for a later call.
void CommandButton::watchWindow()
{
    QWidget* top = window();
    if (top == this)
        return;
    if (watched_ != top) {
        if (watched_)
            watched_->removeEventFilter(this);
        watched_ = top;
        top->installEventFilter(this);
    }
    if (default_)
        top->setProperty("pfDefaultButton", QVariant::fromValue(static_cast<QObject*>(this)));
    if (cancel_)
        top->setProperty("pfCancelButton", QVariant::fromValue(static_cast<QObject*>(this)));
}

void CommandButton::SetDefault(bool on)
{
    default_ = on;
    // The property is cleared only while it still names this button: if B became default after A,
    // switching A off must leave B's claim alone.
    if (!on && watched_ && watched_->property("pfDefaultButton").value<QObject*>() == this)
        watched_->setProperty("pfDefaultButton", QVariant());
    watchWindow();
}

void CommandButton::SetCancel(bool on)
{
    cancel_ = on;
    if (!on && watched_ && watched_->property("pfCancelButton").value<QObject*>() == this)
        watched_->setProperty("pfCancelButton", QVariant());
    watchWindow();
}

bool CommandButton::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that no control took travel up to the window, where the default
    // and cancel buttons pick up Enter and Esc.
    if (watched == watched_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = isEnter(*key);
        const bool escape = key->key() == Qt::Key_Escape;
        // The flag alone is not enough, since A's default_ stays true after B has claimed the
        // role.
        const bool mine = (enter && default_ && watched_->property("pfDefaultButton").value<QObject*>() == this)
                       || (escape && cancel_ && watched_->property("pfCancelButton").value<QObject*>() == this);
        // A disabled button lets the key pass on instead of swallowing it.
        if (mine && enabled_ && isEnabled()) {
            click();
            return true;
        }
    }
    return Control<QPushButton>::eventFilter(watched, event);
}

// The property is read at each key press, so it also covers buttons added later. It has to be set
// on the top-level window, as keyPressEvent asks window().
void pressFocusedButtonOnEnter(QWidget& window)
{
    window.setProperty(EnterPressesFocusedButton, true);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event) && window()->property(EnterPressesFocusedButton).toBool()) {
        // An accepted key does not travel up to the window, where the default button would be
        // pressed as well.
        event->accept();
        click();
        return;
    }
    Control<QPushButton>::keyPressEvent(event);
}

}  // namespace pf
