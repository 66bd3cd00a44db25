// How the framework makes, finds and closes windows and their controls.

#include "controls_testwindow.h"
#include "framework/controls/RoundRectangle.h"
#include "framework/controls/Timer.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// LED n's top is ledTop0 + ledRowSpacing * n, e.g. 113 + 38 * 2 = 189 for LED 2; the lookup test
// checks Top() against the same formula.
constexpr int ledTop0 = 113;
constexpr int ledRowSpacing = 38;

// Makes the array LED out of index order, records the build steps.
class TracedWindow : public fw::Window {
public:
    // Static because fw::instance builds the window, not the test; the fixture points it at its
    // own vector in SetUp and sets it back to null in TearDown, and record drops steps while it is
    // null.
    static inline std::vector<std::string>* trace = nullptr;

    void Layout() override { record("Layout"); }
    void CreateControls() override
    {
        record("CreateControls");
        // Created in the order 3, 1, 0, 2 so creation order and index differ: the build test
        // expects the Open events in this order, while the lookup test expects each LED found by
        // its index.
        for (int index : {3, 1, 0, 2}) {
            auto* led = new fw::RoundRectangle(index);
            // Every LED shares the name "LED" and differs only by index, which makes them one
            // control array.
            addControl(led, QStringLiteral("LED"), index);
            led->setBounds(28, ledTop0 + ledRowSpacing * index, 12, 33);
            // index is captured by value because the handler runs later, when the window opens,
            // after the loop has ended.
            led->onOpen = [index] { record("LED" + std::to_string(index) + ".Open"); };
        }
        // The timer is added with no index, so it is found by name alone.
        auto* timer = new fw::Timer;
        addControl(timer, QStringLiteral("Timer1"));
        timer->onOpen = [] { record("Timer1.Open"); };
    }
    void Event_Open() override { record("Open"); }
    void Event_Close() override
    {
        // Counts Event_Close calls; the close test expects 1 even after Close is called twice.
        ++closeCount;
        record("Close");
    }

    int closeCount = 0;

private:
    static void record(const std::string& step)
    {
        if (trace)
            trace->push_back(step);
    }
};

class WindowBuildTest : public testing::Test {
protected:
    void SetUp() override { TracedWindow::trace = &steps; }
    void TearDown() override
    {
        // A window a test left open is closed here, and the wait lasts until the QPointer turns
        // null, so the window is gone before the next test asks fw::instance for one.
        if (fw::isOpen<TracedWindow>()) {
            QPointer<TracedWindow> open = fw::instance<TracedWindow>();
            open->Close();
            EXPECT_TRUE(waitFor([&open] { return open.isNull(); }));
        }
        TracedWindow::trace = nullptr;
    }

    std::vector<std::string> steps;
};

TEST_F(WindowBuildTest, BuildsInTheFixedOrder)
{
    // Asking the accessor is enough to build and open the window: Layout, then CreateControls,
    // then each control's Open in creation order, then the window's Open.
    fw::instance<TracedWindow>();
    const std::vector<std::string> expected{"Layout",   "CreateControls", "LED3.Open",   "LED1.Open",
                                            "LED0.Open", "LED2.Open",     "Timer1.Open", "Open"};
    EXPECT_EQ(steps, expected);
}

TEST_F(WindowBuildTest, FindsArrayElementsByNameAndIndexWhateverTheCreationOrder)
{
    TracedWindow* window = fw::instance<TracedWindow>();
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        auto* byName = dynamic_cast<fw::RoundRectangle*>(window->control(QStringLiteral("LED"), index));
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName->Index(), index);
        EXPECT_EQ(byName->Top(), ledTop0 + ledRowSpacing * index);

        // What a test or an accessibility tool sees of the same control.
        int found = 0;
        // findChildren matches on the object name "LED", and the "index" property tells the
        // array's widgets apart; exactly one widget must carry each index.
        for (QWidget* widget : window->findChildren<QWidget*>(QStringLiteral("LED")))
            if (widget->property("index").toInt() == index) {
                EXPECT_EQ(widget, byName->widget());
                ++found;
            }
        EXPECT_EQ(found, 1);
    }
    // No LED with index 4 was made, and the array's name with no index finds nothing, while the
    // lone timer is found by name.
    EXPECT_EQ(window->control(QStringLiteral("LED"), 4), nullptr);
    EXPECT_EQ(window->control(QStringLiteral("LED")), nullptr);
    EXPECT_NE(window->control(QStringLiteral("Timer1")), nullptr);
}

// Both ways a window closes: the program's Close and the window system's
// close box.
class WindowCloseTest : public WindowBuildTest, public testing::WithParamInterface<bool> {};

TEST_P(WindowCloseTest, AccessorKeepsTheWindowUntilItClosesThenMakesANewOne)
{
    // true closes through the QWidget close() that the close box uses, false through the
    // framework's Close.
    const bool byCloseBox = GetParam();
    TracedWindow* first = fw::instance<TracedWindow>();
    EXPECT_EQ(fw::instance<TracedWindow>(), first);
    EXPECT_TRUE(fw::isOpen<TracedWindow>());
    // The wait ensures the window is shown before it is closed.
    ASSERT_TRUE(waitFor([first] { return first->isVisible(); }));

    QPointer<TracedWindow> closed = first;
    if (byCloseBox)
        first->close();
    else
        first->Close();
    // A second Close on a window already closed must not raise Event_Close again, which the count
    // below checks.
    first->Close();
    EXPECT_EQ(first->closeCount, 1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(fw::isOpen<TracedWindow>());

    steps.clear();
    TracedWindow* second = fw::instance<TracedWindow>();
    EXPECT_NE(second, first);
    EXPECT_EQ(steps.front(), "Layout");
    EXPECT_EQ(steps.back(), "Open");
    // The old window may be deleted only after the new one is made; the QPointer turns null once
    // it is gone.
    EXPECT_TRUE(waitFor([&closed] { return closed.isNull(); }));
    EXPECT_EQ(fw::instance<TracedWindow>(), second);
}

// The name generator gives the two instances the suffixes "CloseBox" and "Close" instead of
// numbers.
INSTANTIATE_TEST_SUITE_P(CloseOrCloseBox, WindowCloseTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "CloseBox" : "Close"; });

}  // namespace
