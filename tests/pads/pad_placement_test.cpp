// Where the pads and the output windows go when a pad is laid out: the
// pads from the stored corner within the main screen (1280x800 here), the
// output windows over screen 1 or, with one screen, into the small rectangle
// at the top right of the main screen.

#include "PadsFixture.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "framework/controls/Canvas.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "support/display.h"

#include <gtest/gtest.h>

namespace {

// One row of a placement table: its name labels the case, hdMode picks 16:9 over 4:3, padLeft and
// padTop are stored in Globals::PadLeft and Globals::PadTop before the pad is asked for, and
// expected is the top-left corner the pad must end up at.
struct PlacementCase {
    const char* name;
    bool hdMode;
    int padLeft;
    int padTop;
    QPoint expected;
};

// Makes gtest print a parameter by its name alone.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class SmallPadPlacementTest : public PadsFixture, public testing::WithParamInterface<PlacementCase> {};

// The small pad is 142x300 in 4:3 and 184x300 in 16:9.
const PlacementCase smallPadCases[] = {
    {"Inside", false, 600, 300, {600, 300}},
    {"TopAt26", false, 600, 26, {600, 26}},
    {"TopAt25GoesToTheBottom", false, 600, 25, {600, 500}},
    {"TopOnTheBottomLimit", false, 600, 500, {600, 500}},
    {"TopPastTheBottomLimit", false, 600, 501, {600, 500}},
    {"LeftOnTheRightLimit", false, 1138, 300, {1138, 300}},
    {"LeftPastTheRightLimit", false, 1139, 300, {1138, 300}},
    {"NegativeLeftIsKept", false, -50, 300, {-50, 300}},
    {"ZeroCorner", false, 0, 0, {0, 500}},
    {"WideArtworkRightLimit", true, 1200, 300, {1096, 300}},
};

// Worked limits for the small pad on the 1280x800 screen: bottom limit 800-300=500, so a top of
// 501 becomes 500; right limit 1280-142=1138, or 1280-184=1096 in 16:9, so a left of 1200 becomes
// 1096; a top of 25 or less, 0 included, goes to 500 while 26 is kept; a left below 0 has no limit
// and stays.
TEST_P(SmallPadPlacementTest, PlacesFromTheStoredCorner)
{
    const PlacementCase& c = GetParam();
    Globals::HDmode = c.hdMode;
    Globals::PadLeft = c.padLeft;
    Globals::PadTop = c.padTop;

    Pad* pad = fw::instance<Pad>();

    EXPECT_EQ(pad->geometry().topLeft(), c.expected);
    // Size depends on hdMode alone, never on the corner.
    EXPECT_EQ(pad->size(), c.hdMode ? QSize(184, 300) : QSize(142, 300));
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallPadPlacementTest, testing::ValuesIn(smallPadCases), caseName<PlacementCase>);

class LargePadPlacementTest : public PadsFixture, public testing::WithParamInterface<PlacementCase> {};

// The large pad is placed at the stored corner less 192, 148 in both aspect
// ratios, within the limits of its layout size 334x448 (its 16:9 artwork is
// 334x388), with no top limit.
const PlacementCase largePadCases[] = {
    {"Inside", false, 500, 400, {308, 252}},
    {"ZeroCorner", false, 0, 0, {-192, -148}},
    {"LeftPastTheRightLimit", false, 2000, 400, {946, 252}},
    {"TopPastTheBottomLimit", false, 600, 1000, {408, 352}},
    {"WideInside", true, 500, 400, {308, 252}},
    {"WideBottomLimitUsesTheLayoutHeight", true, 600, 600, {408, 352}},
};

// Worked example: corner 500,400 less 192,148 gives 308,252; right limit 1280-334=946 clips a left
// of 2000; bottom limit 800-448=352 clips a top of 1000, with 600-192=408 as left; in 16:9 the top
// 600-148=452 also goes to 352, showing that the limit uses the layout height 448 and not the 388
// artwork.
TEST_P(LargePadPlacementTest, PlacesFromTheStoredCornerLessTheOffset)
{
    const PlacementCase& c = GetParam();
    Globals::HDmode = c.hdMode;
    Globals::PadLeft = c.padLeft;
    Globals::PadTop = c.padTop;

    openBothPads();

    BigPad* pad = fw::instance<BigPad>();
    EXPECT_EQ(pad->geometry().topLeft(), c.expected);
    // In 16:9 the window takes the 334x388 artwork size even though its limits use 448.
    EXPECT_EQ(pad->size(), c.hdMode ? QSize(334, 388) : QSize(334, 448));
}

INSTANTIATE_TEST_SUITE_P(Cases, LargePadPlacementTest, testing::ValuesIn(largePadCases), caseName<PlacementCase>);

class OutputPlacementTest : public PadsFixture {};

// With two screens, both output windows take screen 1's geometry, their canvases fill them from
// the origin, both stay hidden, and opening the pads resets the current buffer to 0.
TEST_F(OutputPlacementTest, TwoScreensPutBothOutputWindowsOverScreenOneHidden)
{
    // Starts from a non-zero buffer so that the reset to 0 can be seen.
    Globals::CurrentBuffer = 2;

    openBothPads();

    Buffer1* lower = fw::instance<Buffer1>();
    Buffer2* upper = fw::instance<Buffer2>();
    EXPECT_EQ(lower->geometry(), secondaryMonitorGeometry);
    EXPECT_EQ(upper->geometry(), secondaryMonitorGeometry);
    EXPECT_EQ(lower->Canvas1->geometry(), QRect(QPoint(0, 0), secondaryMonitorGeometry.size()));
    EXPECT_EQ(upper->canvas1->geometry(), QRect(QPoint(0, 0), secondaryMonitorGeometry.size()));
    EXPECT_FALSE(lower->isVisible());
    EXPECT_FALSE(upper->isVisible());
    EXPECT_EQ(Globals::CurrentBuffer, 0);
}

// One single-screen case: name, aspect ratio, and the rectangle both output windows must take.
struct SingleScreenCase {
    const char* name;
    bool hdMode;
    QRect expected;
};

void PrintTo(const SingleScreenCase& c, std::ostream* os) { *os << c.name; }

class SingleScreenOutputTest : public PadsFixture, public testing::WithParamInterface<SingleScreenCase> {
protected:
    // Restores the second screen after the fixture's own teardown, so that it is back on even when
    // the test stopped at an ASSERT.
    void TearDown() override
    {
        PadsFixture::TearDown();
        setSecondaryMonitor(true);
    }
};

TEST_P(SingleScreenOutputTest, OutputWindowsTakeTheSmallRectangleHidden)
{
    const SingleScreenCase& c = GetParam();
    // Removes screen 1 before any global is set; the test stops here if that fails.
    ASSERT_TRUE(setSecondaryMonitor(false));
    Globals::HDmode = c.hdMode;
    Globals::CurrentBuffer = 1;

    openBothPads();

    Buffer1* lower = fw::instance<Buffer1>();
    Buffer2* upper = fw::instance<Buffer2>();
    EXPECT_EQ(lower->geometry(), c.expected);
    EXPECT_EQ(upper->geometry(), c.expected);
    EXPECT_EQ(lower->Canvas1->width(), c.expected.width());
    EXPECT_EQ(upper->canvas1->width(), c.expected.width());
    EXPECT_FALSE(lower->isVisible());
    EXPECT_FALSE(upper->isVisible());
    EXPECT_EQ(Globals::CurrentBuffer, 0);
}

// Worked rectangles: 320x240 in 4:3 and 427x240 in 16:9, at top 26, each ending 4 pixels short of
// the right edge (1280-324+320=1276).
INSTANTIATE_TEST_SUITE_P(Cases, SingleScreenOutputTest,
                         testing::Values(SingleScreenCase{"FourByThree", false, {1280 - 324, 26, 320, 240}},
                                         SingleScreenCase{"SixteenByNine", true, {1280 - 431, 26, 427, 240}}),
                         caseName<SingleScreenCase>);

}  // namespace
