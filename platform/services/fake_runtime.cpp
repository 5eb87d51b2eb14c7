#include "platform/services/fake_runtime.h"

#include <algorithm>

namespace pf {

int FakeMessageBoxes::show(QWidget* parent, const MessageRequest& request)
{
    requests.push_back({parent, request});
    // The request is recorded first, so onShow can already read it through last(), and an answer
    // it queues still serves this box.
    if (onShow)
        onShow(request);
    if (answers.empty())
        return 1;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

QStringList FakeMessageBoxes::texts() const
{
    QStringList list;
    for (const Record& record : requests)
        list << record.request.text;
    return list;
}

FakeTimer::FakeTimer(std::shared_ptr<FakeTimerRegistry> registry, QObject* owner)
    : registry_(std::move(registry))
    , owner_(owner)
{
    if (registry_) {
        registry_->timers_.push_back(this);
        ++registry_->created_;
    }
}

FakeTimer::~FakeTimer()
{
    if (registry_) {
        auto& list = registry_->timers_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void FakeTimer::start(int seconds)
{
    starts.push_back(seconds);
    // Zero or less stops the timer but keeps the interval: start(5) then start(0) leaves
    // interval() at 5, stopCount at 1 and starts as 5, 0.
    if (seconds <= 0) {
        ++stopCount;
        running_ = false;
        return;
    }
    interval_ = seconds;
    running_ = true;
}

void FakeTimer::stop()
{
    ++stopCount;
    running_ = false;
}

bool FakeTimer::tick()
{
    if (!running_)
        return false;
    if (onTick)
        onTick();
    return true;
}

int FakeTimer::tick(int count)
{
    int fired = 0;
    // tick() looks at running_ afresh each round: with count 3 and an onTick that stops the timer
    // on its second call, the result is 2.
    while (fired < count && tick())
        ++fired;
    return fired;
}

FakeTimer* FakeTimerRegistry::forOwner(const QObject* owner) const
{
    // Searched from the newest, so of several live timers with one owner the last made is
    // returned.
    for (auto it = timers_.rbegin(); it != timers_.rend(); ++it)
        if ((*it)->owner() == owner)
            return *it;
    return nullptr;
}

FakeClock::FakeClock()
    : current(QDate(2024, 3, 15), QTime(9, 30, 0))
{
}

long FakeRandom::rand(long n)
{
    asked.push_back(n);
    if (values.empty())
        return 1;
    const long value = values.front();
    values.pop_front();
    return value;
}

void FakeKeyboard::postEnter()
{
    ++enterCount;
    if (!forwardToReal)
        return;
    if (!real_)
        real_ = makeQtKeyboard();
    real_->postEnter();
}

bool FakeDesktop::openUrl(const QString& url)
{
    urls << url;
    return isWebAddress(url);
}

bool FakeDesktop::runProgram(const QString& program, const QStringList& arguments)
{
    programs.push_back({program, arguments});
    return runResult;
}

bool FakeDesktop::startFontTuner()
{
    ++fontTunerCount;
    return fontTunerResult;
}

void FakeAccessibility::notify(QAccessibleEvent& event)
{
    Record record;
    record.type = event.type();
    record.object = event.object();
    record.item = event.accessibleInterface();
    if (record.item && record.item->isValid()) {
        record.name = record.item->text(QAccessible::Name);
        record.description = record.item->text(QAccessible::Description);
    }
    if (event.type() == QAccessible::TextUpdated) {
        const auto& update = static_cast<const QAccessibleTextUpdateEvent&>(event);
        record.inserted = update.textInserted();
        record.removed = update.textRemoved();
    }
    events.push_back(std::move(record));
}

std::vector<FakeAccessibility::Record> FakeAccessibility::of(QAccessible::Event type, const QObject* object) const
{
    std::vector<Record> found;
    for (const Record& record : events)
        if (record.type == type && record.object == object)
            found.push_back(record);
    return found;
}

std::unique_ptr<Runtime> makeFakeRuntime(FakeHandles& out)
{
    auto rt = std::make_unique<Runtime>();

    auto messages = std::make_unique<FakeMessageBoxes>();
    out.messages = messages.get();
    rt->messages = std::move(messages);

    auto registry = std::make_shared<FakeTimerRegistry>();
    out.timers = registry;
    // The captured pointer keeps the registry alive for timers made after the handles are gone.
    rt->makeTimer = [registry](QObject* owner) -> std::unique_ptr<WindowTimer> {
        return std::make_unique<FakeTimer>(registry, owner);
    };

    auto clock = std::make_unique<FakeClock>();
    out.clock = clock.get();
    rt->clock = std::move(clock);

    auto random = std::make_unique<FakeRandom>();
    out.random = random.get();
    rt->random = std::move(random);

    auto keyboard = std::make_unique<FakeKeyboard>();
    out.keyboard = keyboard.get();
    rt->keyboard = std::move(keyboard);

    auto desktop = std::make_unique<FakeDesktop>();
    out.desktop = desktop.get();
    rt->desktop = std::move(desktop);

    auto accessibility = std::make_unique<FakeAccessibility>();
    out.accessibility = accessibility.get();
    rt->accessibility = std::move(accessibility);
    return rt;
}

// FakeHandles is a base, so it exists before previous_ is initialized and can be filled here.
ScopedFakeRuntime::ScopedFakeRuntime()
    : previous_(setRuntime(makeFakeRuntime(*this)))
{
}

ScopedFakeRuntime::~ScopedFakeRuntime()
{
    // Nested scopes must end in reverse order, since each puts back the runtime it found.
    setRuntime(std::move(previous_));
}

}  // namespace pf
