#pragma once
// Stand-ins for the runtime services, for tests: nothing is shown, nothing
// waits, and every request is recorded for the test to inspect.
//
//     pf::ScopedFakeRuntime fake;            // installed until the end of scope
//     fake.messages->answers.push_back(2);   // the next box answers button 2
//     ...
//     EXPECT_EQ(fake.messages->requests.size(), 1u);
//     fake.timers->last()->tick();

#include "platform/services/runtime.h"

#include <QAccessible>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace pf {

// Records every message box; answers from `answers` (front first), then 1.
class FakeMessageBoxes final : public MessageBoxService {
public:
    struct Record {
        QWidget* parent = nullptr;
        MessageRequest request;
    };

    int show(QWidget* parent, const MessageRequest& request) override;

    // The last request; the requests must not be empty.
    const MessageRequest& last() const { return requests.back().request; }
    // Texts of all boxes so far, in order.
    QStringList texts() const;

    std::vector<Record> requests;
    std::deque<int> answers;
    // Called while the box is "open" (after the modal observers were told
    // it opens, before they are told it closed).
    std::function<void(const MessageRequest&)> onShow;
};

class FakeTimerRegistry;

// A timer that never fires by itself: tick() fires it.
class FakeTimer final : public WindowTimer {
public:
    explicit FakeTimer(std::shared_ptr<FakeTimerRegistry> registry = {}, QObject* owner = nullptr);
    ~FakeTimer() override;

    void start(int seconds) override;  // start(0) stops, as the real one
    void stop() override;
    bool isRunning() const override { return running_; }

    // Calls onTick when the timer runs (a stopped timer does not expire);
    // returns whether it fired.
    bool tick();
    // Fires `count` ticks; stops early when a tick stops the timer.
    int tick(int count);

    QObject* owner() const { return owner_; }
    int interval() const { return interval_; }  // seconds of the last start
    std::vector<int> starts;                    // the argument of every start()
    int stopCount = 0;                          // calls of stop(), start(0) included

private:
    std::shared_ptr<FakeTimerRegistry> registry_;
    QObject* owner_ = nullptr;
    bool running_ = false;
    int interval_ = 0;
};

// Keeps the fake timers that are alive, in the order they were made.
class FakeTimerRegistry {
public:
    const std::vector<FakeTimer*>& all() const { return timers_; }
    FakeTimer* last() const { return timers_.empty() ? nullptr : timers_.back(); }
    // The live timer made for this owner, if any.
    FakeTimer* forOwner(const QObject* owner) const;
    int created() const { return created_; }

private:
    friend class FakeTimer;
    std::vector<FakeTimer*> timers_;
    int created_ = 0;
};

class FakeClock final : public Clock {
public:
    FakeClock();
    QDateTime now() const override { return current; }
    void advance(qint64 seconds) { current = current.addSecs(seconds); }
    QDateTime current;
};

// Answers from `values` (front first), then 1; records every n asked for.
class FakeRandom final : public RandomSource {
public:
    long rand(long n) override;
    std::deque<long> values;
    std::vector<long> asked;
};

class FakeKeyboard final : public KeyboardService {
public:
    void postEnter() override;
    int enterCount = 0;
    // When set, also posts the real Enter to the focus widget.
    bool forwardToReal = false;

private:
    std::unique_ptr<KeyboardService> real_;
};

class FakeDesktop final : public DesktopService {
public:
    struct ProgramCall {
        QString program;
        QStringList arguments;
    };
    bool openUrl(const QString& url) override;  // result: isWebAddress(url)
    bool runProgram(const QString& program, const QStringList& arguments) override;
    bool startFontTuner() override;

    QStringList urls;  // every address asked for, refused ones included
    std::vector<ProgramCall> programs;
    int fontTunerCount = 0;
    bool runResult = true;
    bool fontTunerResult = true;
};

// An assistive-technology client that listens only when the test says so
// and records what it was told. Each record keeps what the event's object
// said at that moment.
class FakeAccessibility final : public AccessibilityService {
public:
    struct Record {
        QAccessible::Event type = QAccessible::InvalidEvent;
        QPointer<QObject> object;          // null for an item without an object (a cell)
        QAccessibleInterface* item = nullptr;  // valid only while that item lives
        QString name;                      // the item's name when told
        QString description;               // and its description
        QString inserted, removed;         // text events: the text that came and went
    };

    bool listening() const override { return listen; }
    void notify(QAccessibleEvent& event) override;
    // The records of one kind of event for an object, in order.
    std::vector<Record> of(QAccessible::Event type, const QObject* object) const;

    bool listen = false;
    std::vector<Record> events;
};

// Non-owning views of the fakes inside a fake Runtime.
struct FakeHandles {
    FakeMessageBoxes* messages = nullptr;
    std::shared_ptr<FakeTimerRegistry> timers;
    FakeClock* clock = nullptr;
    FakeRandom* random = nullptr;
    FakeKeyboard* keyboard = nullptr;
    FakeDesktop* desktop = nullptr;
    FakeAccessibility* accessibility = nullptr;
};

std::unique_ptr<Runtime> makeFakeRuntime(FakeHandles& out);

// Installs a fake runtime for its lifetime and puts the previous one back.
class ScopedFakeRuntime : public FakeHandles {
public:
    ScopedFakeRuntime();
    ~ScopedFakeRuntime();
    ScopedFakeRuntime(const ScopedFakeRuntime&) = delete;
    ScopedFakeRuntime& operator=(const ScopedFakeRuntime&) = delete;

private:
    std::unique_ptr<Runtime> previous_;
};

}  // namespace pf
