// Logical rectangles to device pixels: Qt keeps a screen's origin in device
// pixels and scales its size, so a rectangle maps by the scale of its screen,
// measured from that screen's origin, rounded as Qt places windows.

#include "desktop/DevicePixels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::vector<desktop::ScreenScale> screens;
    QRect logical;
    QRect device;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DevicePixelsTest : public testing::TestWithParam<Case> {};

TEST_P(DevicePixelsTest, MapsByTheScaleOfTheRectanglesScreen)
{
    const Case& c = GetParam();
    const QRect device = desktop::toDevicePixels(c.logical, c.screens);
    EXPECT_EQ(device, c.device) << device.x() << "," << device.y() << " " << device.width() << "x" << device.height();
}

// The test display's monitors, 1280x800 at 0,0 and 1920x1080 at 1280,0, as Qt
// reports them at each scale.
std::vector<desktop::ScreenScale> monitorsAt(double ratio, QSize main, QSize second)
{
    return {{QRect(QPoint(0, 0), main), ratio}, {QRect(QPoint(1280, 0), second), ratio}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevicePixelsTest,
    testing::Values(
        Case{"UnscaledIsUnchanged", monitorsAt(1, {1280, 800}, {1920, 1080}), {1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}},
        Case{"ScreenOneAtTwice", monitorsAt(2, {640, 400}, {960, 540}), {1280, 0, 960, 540}, {1280, 0, 1920, 1080}},
        Case{"ScreenOneAtOneAndAQuarter", monitorsAt(1.25, {1024, 640}, {1536, 864}), {1280, 0, 1536, 864},
             {1280, 0, 1920, 1080}},
        Case{"ScreenOneAtOneAndAHalf", monitorsAt(1.5, {853, 533}, {1280, 720}), {1280, 0, 1280, 720},
             {1280, 0, 1920, 1080}},
        Case{"MainScreenAtOneAndAHalfRoundsAsQt", monitorsAt(1.5, {853, 533}, {1280, 720}), {0, 0, 853, 533},
             {0, 0, 1280, 800}},
        Case{"RectangleOnTheMainScreenAtTwice", monitorsAt(2, {640, 400}, {960, 540}), {316, 26, 320, 240},
             {632, 52, 640, 480}},
        Case{"RectangleOnScreenOneFromItsOrigin", monitorsAt(2, {640, 400}, {960, 540}), {1290, 10, 100, 50},
             {1300, 20, 200, 100}},
        Case{"RectangleOnTheMainScreenAtOneAndAQuarter", monitorsAt(1.25, {1024, 640}, {1536, 864}),
             {700, 26, 320, 240}, {875, 33, 400, 300}},
        Case{"CornerOffEveryScreenTakesTheScreenItMeets", monitorsAt(2, {640, 400}, {960, 540}), {-10, -10, 100, 100},
             {-20, -20, 200, 200}},
        Case{"NoScreenLeavesItUnchanged", {}, {5, 6, 7, 8}, {5, 6, 7, 8}}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
