// Slider: its range, and ValueChanged while the thumb is dragged.

#include "controls_testwindow.h"
#include "support/xinput.h"
#include "framework/controls/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class SliderTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ScopedTestWindow>([this](TestWindow& w) {
            slider = w.add<fw::Slider>(QStringLiteral("Slider1"), {22, 234, 215, 20});
            slider->setMinimum(0);
            slider->setMaximum(10);
            slider->setLineStep(1);
            slider->setPageStep(1);
            slider->onValueChanged = [this] { valuesSeen.push_back(slider->Value()); };
        });
        ASSERT_TRUE(showOnScreen(window->get()));
    }

    // Drags the thumb from 0 (the left end) to the right end, waiting at each
    // step until the thumb has followed the pointer. Returns how many
    // ValueChanged events came before the button was let go.
    std::size_t dragAcross()
    {
        const int y = slider->height() / 2;
        int lastPosition = slider->sliderPosition();
        const bool dragged = dragFromTo(slider, QPoint(4, y), QPoint(slider->width() - 2, y), [&] {
            EXPECT_TRUE(waitFor([&] { return slider->sliderPosition() != lastPosition; }));
            lastPosition = slider->sliderPosition();
        });
        EXPECT_TRUE(dragged);
        EXPECT_EQ(lastPosition, 10);
        return valuesSeen.size();
    }

    std::unique_ptr<ScopedTestWindow> window;
    fw::Slider* slider = nullptr;
    std::vector<int> valuesSeen;
};

TEST_F(SliderTest, ValueStaysInRangeAndCodeRaisesValueChanged)
{
    slider->setValue(15);
    EXPECT_EQ(slider->Value(), 10);
    slider->setValue(-3);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(valuesSeen, (std::vector<int>{10, 0}));
}

TEST_F(SliderTest, LiveScrollRaisesValueChangedWhileTheThumbIsDragged)
{
    slider->setLiveScroll(true);
    EXPECT_GE(dragAcross(), 5u);
    EXPECT_TRUE(std::is_sorted(valuesSeen.begin(), valuesSeen.end()));
    EXPECT_EQ(valuesSeen.back(), 10);
}

TEST_F(SliderTest, WithoutLiveScrollValueChangesWhenTheThumbIsLetGo)
{
    slider->setLiveScroll(false);
    EXPECT_EQ(dragAcross(), 0u);
    ASSERT_TRUE(waitFor([&] { return !valuesSeen.empty(); }));
    EXPECT_EQ(valuesSeen, std::vector<int>{10});
}

}  // namespace
