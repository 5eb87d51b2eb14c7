#include "platform/services/runtime.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <random>
#include <vector>

namespace pf {

namespace {

// ---- message boxes ----------------------------------------------------------

std::vector<QMessageBox::StandardButton> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK:
        return {QMessageBox::Ok};
    case Buttons::OKCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Buttons::RetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    case Buttons::AbortRetryIgnore:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    }
    return {QMessageBox::Ok};
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::StopSign:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

class QtMessageBoxes final : public MessageBoxService {
public:
    int show(QWidget* parent, const MessageRequest& request) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return 1;
        if (!parent)
            parent = QApplication::activeWindow();
        const std::vector<QMessageBox::StandardButton> order = buttonsOf(request.buttons);

        QMessageBox box(parent);
        box.setWindowTitle(request.title);
        box.setText(request.text);
        box.setTextFormat(Qt::PlainText);
        box.setIcon(qtIcon(request.icon));
        QMessageBox::StandardButtons all;
        for (QMessageBox::StandardButton b : order)
            all |= b;
        box.setStandardButtons(all);
        const int defaultIndex = std::clamp(request.defaultButton, 1, int(order.size())) - 1;
        box.setDefaultButton(order[std::size_t(defaultIndex)]);
        // Escape and the close button answer as the last button (Cancel, No
        // or Ignore), as a one-button box answers OK.
        box.setEscapeButton(order.back());

        box.exec();
        const QAbstractButton* clicked = box.clickedButton();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (clicked && clicked == box.button(order[i]))
                return int(i) + 1;
        return int(order.size());
    }
};

// ---- timer ------------------------------------------------------------------

class QtWindowTimer final : public WindowTimer {
public:
    explicit QtWindowTimer(QObject* owner)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (onTick)
                onTick();
        });
        // A window that goes away takes its timer's ticks with it.
        if (owner)
            QObject::connect(owner, &QObject::destroyed, &timer_, [this] { timer_.stop(); });
    }

    void start(int seconds) override
    {
        if (seconds <= 0) {
            stop();
            return;
        }
        timer_.start(seconds * 1000);
    }
    void stop() override { timer_.stop(); }
    bool isRunning() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

// ---- clock and random ---------------------------------------------------------

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom()
        : engine_(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch()))
    {
    }
    long rand(long n) override
    {
        if (n <= 1)
            return 1;
        std::uniform_int_distribution<long> pick(1, n);
        return pick(engine_);
    }

private:
    std::mt19937 engine_;
};

// ---- synthetic Enter ----------------------------------------------------------

// Remembers the widget that received the last key press from the window
// system, for displays where Qt knows no active window.
class KeyReceiverTracker final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && event->spontaneous())
            if (auto* widget = qobject_cast<QWidget*>(watched))
                receiver = widget;
        return false;
    }
    QPointer<QWidget> receiver;
};

QPointer<QWidget> lastKeyReceiver()
{
    static QPointer<KeyReceiverTracker> tracker;
    if (!tracker && QCoreApplication::instance()) {
        tracker = new KeyReceiverTracker;
        tracker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tracker);
    }
    return tracker ? tracker->receiver : QPointer<QWidget>();
}

// The widget that keyboard input goes to. Qt knows it as the focus widget
// of the active window; where the window system names no active window
// (a display without a window manager), keys still arrive at the focus
// widget of the window that has the keyboard, so that one is taken.
QWidget* keyboardFocusWidget()
{
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    if (QWindow* window = QGuiApplication::focusWindow()) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top->focusWidget() ? top->focusWidget() : top;
    }
    return lastKeyReceiver().data();
}

void sendEnterToFocus(QEvent::Type type)
{
    QWidget* target = keyboardFocusWidget();
    if (!target)
        return;
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(target, &event);
}

class QtKeyboard final : public KeyboardService {
public:
    QtKeyboard() { lastKeyReceiver(); }

    void postEnter() override
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!qobject_cast<QApplication*>(app))
            return;
        // Queued: the key press is delivered once control is back in the
        // event loop, to whichever widget has the focus then; the release
        // follows as a key event of its own, as a real key would.
        QMetaObject::invokeMethod(
            app,
            [app] {
                sendEnterToFocus(QEvent::KeyPress);
                QMetaObject::invokeMethod(
                    app, [] { sendEnterToFocus(QEvent::KeyRelease); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }
};

// ---- desktop --------------------------------------------------------------------

class QtDesktop final : public DesktopService {
public:
    bool openUrl(const QString& url) override
    {
        if (!isWebAddress(url))
            return false;
        return QDesktopServices::openUrl(QUrl(url.trimmed(), QUrl::StrictMode));
    }

    bool runProgram(const QString& program, const QStringList& arguments) override
    {
        if (program.trimmed().isEmpty())
            return false;
        return QProcess::startDetached(program, arguments);
    }

    bool startFontTuner() override
    {
#ifdef Q_OS_WIN
        QString root = qEnvironmentVariable("SystemRoot");
        if (root.isEmpty())
            root = QStringLiteral("C:\\Windows");
        const QString control = QDir::toNativeSeparators(root + QStringLiteral("/System32/control.exe"));
        return QProcess::startDetached(control, {QStringLiteral("cttune.cpl")});
#else
        return false;
#endif
    }
};

// ---- assistive technology ---------------------------------------------------------

// Qt's own channel: active once a client (an AT-SPI screen reader, UI
// Automation) has asked for the tree.
class QtAccessibility final : public AccessibilityService {
public:
    bool listening() const override { return QAccessible::isActive(); }
    void notify(QAccessibleEvent& event) override { QAccessible::updateAccessibility(&event); }
};

// ---- the installed runtime and the modal observers --------------------------------

std::unique_ptr<Runtime>& installed()
{
    static std::unique_ptr<Runtime> rt;
    return rt;
}

std::vector<ModalObserver*>& observers()
{
    static std::vector<ModalObserver*> list;
    return list;
}

bool isRegistered(ModalObserver* observer)
{
    const auto& list = observers();
    return std::find(list.begin(), list.end(), observer) != list.end();
}

}  // namespace

bool isWebAddress(const QString& url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return (scheme == u"http" || scheme == u"https") && !parsed.host().isEmpty();
}

std::unique_ptr<KeyboardService> makeQtKeyboard()
{
    return std::make_unique<QtKeyboard>();
}

std::unique_ptr<Runtime> makeDefaultRuntime()
{
    auto rt = std::make_unique<Runtime>();
    rt->messages = std::make_unique<QtMessageBoxes>();
    rt->makeTimer = [](QObject* owner) -> std::unique_ptr<WindowTimer> {
        return std::make_unique<QtWindowTimer>(owner);
    };
    rt->clock = std::make_unique<SystemClock>();
    rt->random = std::make_unique<ClockSeededRandom>();
    rt->keyboard = makeQtKeyboard();
    rt->desktop = std::make_unique<QtDesktop>();
    rt->accessibility = std::make_unique<QtAccessibility>();
    return rt;
}

Runtime& runtime()
{
    std::unique_ptr<Runtime>& rt = installed();
    if (!rt)
        rt = makeDefaultRuntime();
    return *rt;
}

bool accessibilityListening()
{
    const Runtime& rt = runtime();
    return rt.accessibility && rt.accessibility->listening();
}

void notifyAccessibility(QAccessibleEvent& event)
{
    Runtime& rt = runtime();
    if (rt.accessibility)
        rt.accessibility->notify(event);
}

std::unique_ptr<Runtime> setRuntime(std::unique_ptr<Runtime> rt)
{
    std::swap(installed(), rt);
    return rt;
}

void addModalObserver(ModalObserver* observer)
{
    if (observer && !isRegistered(observer))
        observers().push_back(observer);
}

void removeModalObserver(ModalObserver* observer)
{
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

int MessageBox(const QString& title, const QString& text, Icon icon, Buttons buttons, int defaultButton)
{
    MessageRequest request;
    request.title = title;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;

    // The box belongs to the window that is active when it opens.
    QPointer<QWidget> owner;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        owner = QApplication::activeWindow();

    // Observers may unregister (or be destroyed) while the box is open, so
    // each is told only while it is still registered.
    const std::vector<ModalObserver*> told = observers();
    for (ModalObserver* observer : told)
        if (isRegistered(observer))
            observer->modalBegin();

    Runtime& rt = runtime();
    const int answer = rt.messages ? rt.messages->show(nullptr, request) : 1;

    for (auto it = told.rbegin(); it != told.rend(); ++it)
        if (isRegistered(*it))
            (*it)->modalEnd();

    // The closed box gives the activation back to its window, as the system
    // does; where the window system leaves that undone, no key would reach
    // that window's controls. The window's activate event follows as for
    // any activation.
    if (owner && owner->isVisible() && !owner->isActiveWindow())
        owner->activateWindow();
    return answer;
}

}  // namespace pf
