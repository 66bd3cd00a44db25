// Timer: its modes, and its tie to the window that owns it.

#include "controls_testwindow.h"
#include "framework/controls/Timer.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int periodMs = 20;

// Fires once, a good number of periods from now: something to wait for while
// checking that another timer stays silent.
class Horizon {
public:
    Horizon()
    {
        m_timer.setPeriod(periodMs * 8);
        m_timer.onAction = [this] { m_passed = true; };
        m_timer.setMode(fw::Timer::Single);
    }
    bool reached() { return waitFor([this] { return m_passed; }); }

private:
    fw::Timer m_timer;
    bool m_passed = false;
};

class TimerTest : public testing::Test {
protected:
    void SetUp() override
    {
        timer.setPeriod(periodMs);
        timer.onAction = [this] { ++ticks; };
    }

    fw::Timer timer;
    int ticks = 0;
};

TEST_F(TimerTest, MultipleTicksUntilTurnedOff)
{
    timer.setMode(fw::Timer::Multiple);
    ASSERT_TRUE(waitFor([this] { return ticks >= 3; }));
    EXPECT_EQ(timer.Mode(), fw::Timer::Multiple);

    timer.setMode(fw::Timer::Off);
    const int ticksWhenOff = ticks;
    Horizon horizon;
    ASSERT_TRUE(horizon.reached());
    EXPECT_EQ(ticks, ticksWhenOff);
}

TEST_F(TimerTest, SingleTicksOnceThenIsOff)
{
    timer.setMode(fw::Timer::Single);
    ASSERT_TRUE(waitFor([this] { return ticks == 1; }));
    EXPECT_EQ(timer.Mode(), fw::Timer::Off);
    Horizon horizon;
    ASSERT_TRUE(horizon.reached());
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, ModeAlreadyRunningDoesNotRestartTheCount)
{
    // A timer set to its own mode over and over, faster than its period,
    // still ticks: setting the mode again does not start the period afresh.
    timer.setPeriod(periodMs * 3);
    timer.setMode(fw::Timer::Multiple);
    ASSERT_TRUE(waitFor([this] {
        timer.setMode(fw::Timer::Multiple);
        return ticks >= 2;
    }));
}

TEST_F(TimerTest, ModeOutsideTheKnownOnesIsOff)
{
    timer.setMode(7);
    EXPECT_EQ(timer.Mode(), fw::Timer::Off);
}

TEST(TimerOwnership, BelongsToItsWindowAndFallsSilentWhenItCloses)
{
    fw::Timer* timer = nullptr;
    int ticks = 0;
    ScopedTestWindow window([&](TestWindow& w) {
        timer = new fw::Timer;
        w.addControl(timer, QStringLiteral("Timer1"));
        timer->setPeriod(periodMs);
        timer->onAction = [&] { ++ticks; };
    });
    EXPECT_EQ(timer->parent(), window.get());
    EXPECT_EQ(timer->objectName(), QStringLiteral("Timer1"));
    QPointer<QObject> timerAlive(timer);
    QPointer<TestWindow> windowAlive(window.get());
    timer->setMode(fw::Timer::Multiple);
    ASSERT_TRUE(waitFor([&] { return ticks >= 2; }));

    // A handler closes the window, then waits in a local event loop (as a fade
    // does). The closed window lives on until the handler returns; its timer
    // must not tick meanwhile.
    int ticksAtClose = -1;
    bool windowLivedOn = false;
    fw::Timer closer;
    closer.setPeriod(0);
    closer.onAction = [&] {
        window->Close();
        ticksAtClose = ticks;
        Horizon horizon;
        EXPECT_TRUE(horizon.reached());
        windowLivedOn = !windowAlive.isNull();
    };
    closer.setMode(fw::Timer::Single);
    ASSERT_TRUE(waitFor([&] { return ticksAtClose >= 0 && timerAlive.isNull(); }));
    EXPECT_TRUE(windowLivedOn);
    EXPECT_EQ(ticks, ticksAtClose);
}

}  // namespace
