/*
 * Checks the services behind pf::runtime(): message boxes and their observers, timers, clock,
 * random numbers, keyboard and desktop. Tests with a ScopedFakeRuntime script its answers, call
 * the services through pf:: functions, and read what was recorded through the fake's own handles
 * to the same objects. The DefaultRuntime tests build the real services with makeDefaultRuntime()
 * and call them directly without installing them.
 */
#include "platform/services/fake_runtime.h"
#include "platform/services/runtime.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Log = std::vector<std::string>;

// Several observers write to one log, so their order among themselves and around the box shows in
// a single list. onBegin runs after the entry is written and lets a test change the registrations
// in the middle of a notification.
class LoggingObserver : public pf::ModalObserver {
public:
    LoggingObserver(std::string name, Log& log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    void modalBegin() override
    {
        log_.push_back(name_ + " begin");
        if (onBegin)
            onBegin();
    }
    void modalEnd() override { log_.push_back(name_ + " end"); }
    std::function<void()> onBegin;

private:
    std::string name_;
    Log& log_;
};

class MessageBoxTest : public ::testing::Test {
protected:
    // Observers are registered by address, so they are taken out before the fixture's members are
    // destroyed. This covers all three, whether or not the test registered them.
    void TearDown() override
    {
        for (auto* o : {&a, &b, &c})
            pf::removeModalObserver(o);
    }
    pf::ScopedFakeRuntime fake;
    Log log;
    // Declared after log, because each keeps a reference to it.
    LoggingObserver a{"a", log}, b{"b", log}, c{"c", log};
};

TEST_F(MessageBoxTest, ObserversAreToldAroundTheBoxEndInReverseOrder)
{
    pf::addModalObserver(&a);
    pf::addModalObserver(&b);
    pf::addModalObserver(&b);  // registered once
    fake.messages->onShow = [this](const pf::MessageRequest&) { log.push_back("box"); };
    pf::MessageBox("t", "x");
    EXPECT_EQ(log, (Log{"a begin", "b begin", "box", "b end", "a end"}));
}

TEST_F(MessageBoxTest, ObserverRemovedWhileOpenIsNotToldTheEnd)
{
    pf::addModalObserver(&a);
    pf::addModalObserver(&b);
    pf::addModalObserver(&c);
    // a is told first, so b is gone before its turn and gets neither begin nor end. c must still
    // be told: a removal during the round may not skip the next observer.
    a.onBegin = [this] { pf::removeModalObserver(&b); };
    pf::MessageBox("t", "x");
    EXPECT_EQ(log, (Log{"a begin", "c begin", "c end", "a end"}));

    log.clear();
    pf::removeModalObserver(&a);
    // The removal of b made during the first box lasts, so only c is left.
    pf::MessageBox("t", "x");
    EXPECT_EQ(log, (Log{"c begin", "c end"}));
}

TEST_F(MessageBoxTest, RequestIsRecordedAndAnsweredFromTheQueue)
{
    fake.messages->answers = {2, 3};
    // The 2 comes from the queue; the default button 3 is only recorded.
    EXPECT_EQ(pf::MessageBox("警告", "a\nb", pf::Icon::Question, pf::Buttons::YesNoCancel, 3), 2);
    EXPECT_EQ(pf::MessageBox("提示", "c"), 3);
    EXPECT_EQ(pf::MessageBox("提示", "d"), 1);  // queue empty: first button
    ASSERT_EQ(fake.messages->requests.size(), 3u);
    const pf::MessageRequest& first = fake.messages->requests[0].request;
    EXPECT_EQ(first.title, QString::fromUtf8("警告"));
    EXPECT_EQ(first.text, "a\nb");
    EXPECT_EQ(first.icon, pf::Icon::Question);
    EXPECT_EQ(first.buttons, pf::Buttons::YesNoCancel);
    EXPECT_EQ(first.defaultButton, 3);
    // The last request named no icon or buttons, so it shows the defaults of pf::MessageBox.
    EXPECT_EQ(fake.messages->last().icon, pf::Icon::Information);
    EXPECT_EQ(fake.messages->last().buttons, pf::Buttons::OK);
    EXPECT_EQ(fake.messages->texts(), (QStringList{"a\nb", "c", "d"}));
}

TEST(RuntimeInstall, SetRuntimeReturnsThePreviousAndScopeRestoresIt)
{
    // Addresses are compared, so the very same runtime must be back at the end. The scopes nest:
    // leaving the inner one brings back the outer fake, not the first runtime.
    pf::Runtime* before = &pf::runtime();
    {
        pf::ScopedFakeRuntime fake;
        EXPECT_EQ(pf::runtime().messages.get(), fake.messages);
        {
            pf::ScopedFakeRuntime inner;
            EXPECT_EQ(pf::runtime().clock.get(), inner.clock);
        }
        EXPECT_EQ(pf::runtime().clock.get(), fake.clock);
    }
    EXPECT_EQ(&pf::runtime(), before);
}

TEST(FakeTimer, TicksOnlyWhileRunningAndIsFoundByOwner)
{
    pf::ScopedFakeRuntime fake;
    QObject window;
    std::unique_ptr<pf::WindowTimer> timer = pf::runtime().makeTimer(&window);
    int ticks = 0;
    timer->onTick = [&ticks] { ++ticks; };
    // This handle does not own the timer and must not be used after timer.reset() below.
    pf::FakeTimer* handle = fake.timers->forOwner(&window);
    ASSERT_EQ(handle, fake.timers->last());

    // tick() returns how many ticks were delivered, which is none before start().
    EXPECT_FALSE(handle->tick());
    timer->start(1);
    EXPECT_TRUE(handle->isRunning());
    EXPECT_EQ(handle->tick(3), 3);
    // An interval of 0 stops the timer. It is recorded both as a start with 0 and as a stop.
    timer->start(0);
    EXPECT_FALSE(handle->isRunning());
    EXPECT_EQ(handle->tick(2), 0);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(handle->starts, (std::vector<int>{1, 0}));
    EXPECT_EQ(handle->stopCount, 1);

    // A tick that stops the timer ends a run of ticks.
    timer->start(1);
    timer->onTick = [&] { ++ticks; timer->stop(); };
    EXPECT_EQ(handle->tick(5), 1);

    // A destroyed timer is no longer found, but created() still counts it.
    timer.reset();
    EXPECT_EQ(fake.timers->last(), nullptr);
    EXPECT_EQ(fake.timers->created(), 1);
}

TEST(FakeRuntimeParts, ClockRandomKeyboardDesktop)
{
    pf::ScopedFakeRuntime fake;
    const QDateTime start = pf::runtime().clock->now();
    fake.clock->advance(61);
    // Exactly 61 seconds: the fake clock moves only when told to.
    EXPECT_EQ(start.secsTo(pf::runtime().clock->now()), 61);

    fake.random->values = {5, 2};
    EXPECT_EQ(pf::runtime().random->rand(9), 5);
    EXPECT_EQ(pf::runtime().random->rand(9), 2);
    // With both scripted values used up, the fake gives 1. The limit asked for is recorded all the
    // same.
    EXPECT_EQ(pf::runtime().random->rand(9), 1);
    EXPECT_EQ(fake.random->asked, (std::vector<long>{9, 9, 9}));

    pf::runtime().keyboard->postEnter();
    pf::runtime().keyboard->postEnter();
    EXPECT_EQ(fake.keyboard->enterCount, 2);

    EXPECT_FALSE(pf::runtime().desktop->openUrl("file:///etc/passwd"));
    EXPECT_TRUE(pf::runtime().desktop->openUrl("https://example.com"));
    EXPECT_TRUE(pf::runtime().desktop->startFontTuner());
    // The refused address is recorded too, so a test can see attempts as well as successes.
    EXPECT_EQ(fake.desktop->urls, (QStringList{"file:///etc/passwd", "https://example.com"}));
    EXPECT_EQ(fake.desktop->fontTunerCount, 1);
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost)
{
    // Letter case and surrounding blanks do not matter.
    for (const char* url : {"http://example.com", "https://example.com/a?b=1", "HTTPS://Example.COM",
                            " http://example.com/ "})
        EXPECT_TRUE(pf::isWebAddress(url)) << url;
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com",
                            "http:", "http:///path", "www.example.com", "mailto:a@example.com",
                            "c:\\windows\\system32\\calc.exe"})
        EXPECT_FALSE(pf::isWebAddress(url)) << url;
}

TEST(DefaultRuntime, DesktopRefusesWhatIsNoWebAddress)
{
    // This is the real desktop, so only calls that must be refused are made and nothing opens
    // during the test.
    auto rt = pf::makeDefaultRuntime();
    EXPECT_FALSE(rt->desktop->openUrl("file:///etc/passwd"));
    EXPECT_FALSE(rt->desktop->openUrl("javascript:alert(1)"));
    EXPECT_FALSE(rt->desktop->openUrl(""));
    EXPECT_FALSE(rt->desktop->runProgram("", {}));
#ifndef Q_OS_WIN
    EXPECT_FALSE(rt->desktop->startFontTuner());
#endif
}

TEST(DefaultRuntime, TimerStartsRestartsAndStops)
{
    auto rt = pf::makeDefaultRuntime();
    QObject window;
    auto timer = rt->makeTimer(&window);
    EXPECT_FALSE(timer->isRunning());
    timer->start(1);
    EXPECT_TRUE(timer->isRunning());
    timer->start(1);
    EXPECT_TRUE(timer->isRunning());
    timer->stop();
    EXPECT_FALSE(timer->isRunning());
    timer->start(1);
    timer->start(0);
    EXPECT_FALSE(timer->isRunning());
}

TEST(DefaultRuntime, TimerOutlivingItsWindowStops)
{
    auto rt = pf::makeDefaultRuntime();
    auto window = std::make_unique<QObject>();
    auto timer = rt->makeTimer(window.get());
    timer->start(1);
    // The window goes first while the timer object lives on, so the timer may not rely on its
    // owner still being there.
    window.reset();
    EXPECT_FALSE(timer->isRunning());
}

TEST(DefaultRuntime, RandomStaysWithinOneToN)
{
    auto rt = pf::makeDefaultRuntime();
    EXPECT_EQ(rt->random->rand(1), 1);
    // A limit of 0 is treated like 1, so the result is never below 1.
    EXPECT_EQ(rt->random->rand(0), 1);
    // Eight slots let the values 1 to 7 serve as indexes; slot 0 stays unused. The two assertions
    // in the loop end the test before a value out of range could index past the vector.
    std::vector<int> seen(8, 0);
    for (int i = 0; i < 2000; ++i) {
        const long r = rt->random->rand(7);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 7);
        ++seen[std::size_t(r)];
    }
    // With even draws, missing one of seven values in 2000 tries is practically impossible.
    for (int v = 1; v <= 7; ++v)
        EXPECT_GT(seen[std::size_t(v)], 0) << v;
}

TEST(DefaultRuntime, WithoutWidgetsNothingIsShownOrPosted)
{
    // This binary runs a QCoreApplication: no box can open, no Enter is sent.
    auto rt = pf::makeDefaultRuntime();
    // The answer is 1, the first button, although nobody could press it.
    EXPECT_EQ(rt->messages->show(nullptr, pf::MessageRequest{}), 1);
    rt->keyboard->postEnter();
    // Delivers whatever is queued, so an Enter posted by mistake would take effect within this
    // test.
    QCoreApplication::processEvents();
}

}  // namespace
