#pragma once
// The command button and the window's Enter and Esc keys: a button clicks on
// Enter or Esc only as its window's default or cancel button, and Enter on a
// focused button presses it only in a window that asks for that.

#include "platform/widgets/control_base.h"

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace pf {

// A push button. It is never an automatic default: Enter and Esc click it
// only after the window has made it its default or cancel button.
class CommandButton : public Control<QPushButton> {
public:
    explicit CommandButton(const ControlDesign& spec, QWidget* parent = nullptr);
    QString Text() const { return QPushButton::text(); }
    void SetText(const QString& text) { setText(text); }
    // Enter anywhere in the window clicks the default button, Esc the cancel
    // button, while it is enabled, also when it lies out of sight. Keys that
    // a control takes itself (the grid's Enter, a multi-line edit's Enter,
    // in a tool window a focused button's Enter) do not reach it.
    void SetDefault(bool on);
    void SetCancel(bool on);
    bool IsDefault() const { return default_; }
    bool IsCancel() const { return cancel_; }

    std::function<void()> clicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void watchWindow();
    bool default_ = false;
    bool cancel_ = false;
    QPointer<QWidget> watched_;
};

// The desktop key convention of a tool window: Enter on a focused command
// button presses that button; the window's default button takes Enter only
// from the other controls. A window that does not ask for it (the practice
// window) leaves Enter on a button to its default button, and with none
// Enter and Esc click nothing.
void pressFocusedButtonOnEnter(QWidget& window);

}  // namespace pf
