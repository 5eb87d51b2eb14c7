#pragma once
// Services of the GUI runtime that the windows use and that tests replace:
// modal message boxes, the window timer, the clock, the random source, the
// synthetic Enter, opening a web address and running a program, and the
// channel to assistive technology.
//
// One Runtime object is made by the application (app/main.cpp) and reached
// through pf::runtime(); tests install their own with pf::setRuntime().

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAccessibleEvent;
class QObject;
class QWidget;

namespace pf {

// Buttons and icons of a message box, as the runtime names them.
enum class Icon { Information, StopSign, Exclamation, Question, None };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct MessageRequest {
    QString title;
    QString text;          // line feeds break lines
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::OK;
    int defaultButton = 1;  // 1-based
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box modally and returns the number (from 1) of the button
    // pressed, as the runtime's MessageBox does.
    virtual int show(QWidget* parent, const MessageRequest& request) = 0;
};

// A window timer: Timer(1) starts it (or starts it afresh) with an interval
// of one second, Timer(0) stops it. Each expiry calls `onTick`.
class WindowTimer {
public:
    virtual ~WindowTimer() = default;
    virtual void start(int seconds) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    std::function<void()> onTick;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from 1 to n (n >= 1), as the runtime's Rand(n).
    virtual long rand(long n) = 0;
};

// The synthetic Enter: a key-down and key-up of Enter delivered to the
// widget that has the keyboard focus after the sending handler has returned.
class KeyboardService {
public:
    virtual ~KeyboardService() = default;
    virtual void postEnter() = 0;
};

class DesktopService {
public:
    virtual ~DesktopService() = default;
    // Opens an http or https address in the default browser; any other
    // scheme is refused (false).
    virtual bool openUrl(const QString& url) = 0;
    // Starts a program with arguments, not waiting for it. False when it
    // cannot be started.
    virtual bool runProgram(const QString& program, const QStringList& arguments) = 0;
    // The system's font tuner (ClearType on Windows); false where the
    // system has none.
    virtual bool startFontTuner() = 0;
};

// Assistive technology (screen readers, magnifiers, desktop automation):
// whether a client is listening, and the events the controls tell it. The
// controls build no event while nobody listens.
class AccessibilityService {
public:
    virtual ~AccessibilityService() = default;
    virtual bool listening() const = 0;
    virtual void notify(QAccessibleEvent& event) = 0;
};

struct Runtime {
    std::unique_ptr<MessageBoxService> messages;
    std::function<std::unique_ptr<WindowTimer>(QObject* owner)> makeTimer;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<KeyboardService> keyboard;
    std::unique_ptr<DesktopService> desktop;
    std::unique_ptr<AccessibilityService> accessibility;
};

// The real services over Qt.
std::unique_ptr<Runtime> makeDefaultRuntime();
// The real synthetic Enter on its own (the fake keyboard can forward to it).
std::unique_ptr<KeyboardService> makeQtKeyboard();
// True for an absolute http or https address with a host: the only ones
// DesktopService::openUrl hands to the browser.
bool isWebAddress(const QString& url);

Runtime& runtime();
// Whether an assistive-technology client listens (false without a service).
bool accessibilityListening();
// Tells the event to the client. Callers build events only while
// accessibilityListening() holds.
void notifyAccessibility(QAccessibleEvent& event);
// Installs a runtime and returns the previous one (tests).
std::unique_ptr<Runtime> setRuntime(std::unique_ptr<Runtime> rt);

// Told around every modal box. The grid control uses it to lose the focus
// while a box is open and to take it back (running its getfocus handling)
// when the box closes, before MessageBox returns to its caller.
class ModalObserver {
public:
    virtual ~ModalObserver() = default;
    virtual void modalBegin() = 0;
    virtual void modalEnd() = 0;
};
void addModalObserver(ModalObserver* observer);
void removeModalObserver(ModalObserver* observer);

// MessageBox(title, text[, icon[, buttons[, default]]]) through the
// installed service. While the box is open the grid that had the focus loses
// it; when the box closes, that grid gets the focus back (running its
// getfocus handling) before MessageBox returns. The box belongs to the window
// active when it opened: that window is activated again after it closes.
int MessageBox(const QString& title, const QString& text, Icon icon = Icon::Information,
               Buttons buttons = Buttons::OK, int defaultButton = 1);

}  // namespace pf
