#pragma once
// A window of the program. Its controls run the window's handlers only while
// the window is whole: once its destructor has begun, the events Qt still
// delivers while it takes the window down (the focus leaving a control as the
// window closes, a list losing its current entry) reach no handler, so none
// runs on a half-destroyed window or on state its destructor has released.

#include <QWidget>

namespace pf {

// It adds no meta-object of its own: to Qt (and to the accessibility
// factory) a window class still derives straight from QWidget.
class Window : public QWidget {
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;
};

// Whether the events of a control still reach handlers: false once a window
// it lies in has begun to be destroyed.
bool handlersReachable(const QWidget* control);

}  // namespace pf
