// A desktop scaled 2x, as high-density screens are: Qt counts half as many
// pixels as the X server shows. The preview and the Freeze input take in the
// whole of screen 1, and the output windows cover it exactly. With one
// screen the pad stays in front of the output, and a pad dragged past any
// edge stays on the main screen. One test executable sets the scale through
// the X resources (Xft.dpi), another through Qt's scale factor: Qt reads
// both only when the application starts.

#include "PadEdges.h"
#include "PadsFixture.h"
#include "Quarters.h"

#include "../desktop/XWindowFacts.h"
#include "support/gui_tests.h"
#include "support/xinput.h"

#include "Buffer1.h"
#include "Globals.h"
#include "OutputArea.h"
#include "desktop/DevicePixels.h"
#include "desktop/WindowBackground.h"
#include "framework/Screens.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "support/display.h"
#include "support/x_resources.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <optional>

namespace {

const Quarters liveQuarters{qRgb(220, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 220), qRgb(230, 200, 40)};

QRect screenOne()
{
    const fw::ScreenInfo screen = fw::Screen(1);
    return {screen.Left, screen.Top, screen.Width, screen.Height};
}

// Both pads made as start-up makes them, the large one hidden, over a live
// desktop with a colour in each quarter of screen 1.
class ScaledDesktopTest : public PadsFixture {
protected:
    void SetUp() override
    {
        PadsFixture::SetUp();
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        ASSERT_EQ(screenOne().size(), secondaryMonitorGeometry.size() / 2);
        live.emplace(liveQuarters, screenOne());
        ASSERT_TRUE(live->showOnScreen());
        ASSERT_NO_FATAL_FAILURE(openPadsAsAtStartUp());
    }

    static Pad* pad() { return fw::instance<Pad>(); }

    std::optional<QuartersWindow> live;
};

TEST_F(ScaledDesktopTest, ThePreviewShowsAllOfScreenOne)
{
    fw::Canvas* preview = pad()->Canvas1;
    const QRect onScreen(preview->mapToGlobal(QPoint(0, 0)), preview->size());

    // A few pixels in: the preview's edge blends into the pad's artwork.
    EXPECT_TRUE(waitFor([&] { return screenShows(onScreen, liveQuarters, 3); }));
}

// Screen 1 changes again and again under the running preview; each change
// shows on the pad, all of screen 1 scaled down over the whole preview.
TEST_F(ScaledDesktopTest, ThePreviewFollowsScreenOne)
{
    EXPECT_TRUE(previewFollows(*live, *pad()->Canvas1, liveQuarters, 20));
}

TEST_F(ScaledDesktopTest, FreezeFreezesAllOfScreenOne)
{
    ASSERT_TRUE(clickAt(pad()->InputButton[1]));
    ASSERT_TRUE(waitFor([] { return Globals::CurrentBuffer == 1; }));

    ASSERT_NE(Globals::Buffer1Image, nullptr);
    EXPECT_EQ(Globals::Buffer1Image->image().size(), secondaryMonitorGeometry.size());
    EXPECT_TRUE(imageShows(Globals::Buffer1Image->image(), liveQuarters));
    // The desktop behind changes; the audience still sees the frozen frame.
    live->setQuarters(allOf(qRgb(90, 90, 90)));
    EXPECT_TRUE(waitFor([] { return screenShows(screenOne(), liveQuarters); }));
    expectLights(1);
}

// Freeze again and again: the window system holds each still at the full
// size of screen 1, and the audience keeps seeing it while the desktop changes.
TEST_F(ScaledDesktopTest, FreezeFreezesAllOfScreenOneTwentyTimes)
{
    const Quarters otherQuarters{qRgb(40, 200, 200), qRgb(200, 40, 200), qRgb(120, 120, 40), qRgb(250, 250, 250)};
    Buffer1* window = fw::instance<Buffer1>();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round + 1);
        const Quarters& before = round % 2 ? otherQuarters : liveQuarters;
        const Quarters& after = round % 2 ? liveQuarters : otherQuarters;
        live->setQuarters(before);
        ASSERT_TRUE(waitFor([&] { return screenShows(screenOne(), before); }));

        ASSERT_TRUE(clickAt(pad()->InputButton[1]));
        ASSERT_TRUE(waitFor([] { return Globals::CurrentBuffer == 1; }));
        live->setQuarters(after);

        ASSERT_NE(Globals::Buffer1Image, nullptr);
        EXPECT_EQ(Globals::Buffer1Image->image().size(), secondaryMonitorGeometry.size());
        EXPECT_TRUE(imageShows(Globals::Buffer1Image->image(), before));
        EXPECT_TRUE(desktop::setWindowBackground(*window, Globals::Buffer1Image->composed(), false));
        EXPECT_TRUE(waitFor([&] { return screenShows(screenOne(), before); }));
        EXPECT_EQ(XWindowFacts(*window).geometry(), secondaryMonitorGeometry);

        ASSERT_TRUE(clickAt(pad()->InputButton[1]));
        ASSERT_TRUE(waitFor([] { return Globals::CurrentBuffer == 0; }));
        EXPECT_TRUE(waitFor([&] { return screenShows(screenOne(), after); }));
    }
}

TEST_F(ScaledDesktopTest, BlackCoversScreenOneExactly)
{
    ASSERT_TRUE(clickAt(pad()->InputButton[0]));
    // The desktop behind is black too until its quarters are painted: wait
    // for the switch before looking at the screen.
    ASSERT_TRUE(waitFor([] { return Globals::CurrentBuffer == 1; }));

    EXPECT_TRUE(waitFor([] { return screenShows(screenOne(), allOf(qRgb(0, 0, 0))); }));
    EXPECT_EQ(XWindowFacts(*fw::instance<Buffer1>()).geometry(), secondaryMonitorGeometry);
    expectLights(0);
}

// A picture shown before: the window system paints it over every device
// pixel of screen 1 the moment the window is shown, before the program paints.
TEST_F(ScaledDesktopTest, ACutShowsThePictureOverAllOfScreenOneAtOnce)
{
    const Quarters quarters{qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(255, 255, 255)};
    Globals::Buffer1Image = quartersPicture(quarters);
    fw::instance<Buffer1>()->refreshPicture();
    Globals::SetBuffer(1, true, 0);
    ASSERT_TRUE(waitFor([&] { return screenShows(screenOne(), quarters); }));
    Globals::SetBuffer(1, false, 0);
    ASSERT_TRUE(waitFor([&] { return screenShows(screenOne(), liveQuarters); }));

    fw::instance<Buffer1>()->refreshPicture();
    Globals::SetBuffer(1, true, 0);

    EXPECT_TRUE(screenShows(screenOne(), quarters));
    EXPECT_EQ(XWindowFacts(*fw::instance<Buffer1>()).geometry(), secondaryMonitorGeometry);
}

// One screen: the main screen counts 640x400 and the output's rectangle
// covers much of it, the pad's preview and buttons among it.
class ScaledOneScreenTest : public PadsFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PadsFixture::SetUp();
        Globals::HDmode = GetParam();
        ASSERT_TRUE(setSecondaryMonitor(false));
        ASSERT_EQ(mainScreenRect(), QRect(0, 0, 640, 400));
    }

    static Pad* pad() { return fw::instance<Pad>(); }

    // A person's click on Black; returns once the switch has run to its end.
    static bool pressBlack()
    {
        fw::BevelButton* black = pad()->InputButton[0];
        const bool goesDown = !black->Value();
        return clickAt(black) && waitFor([&] {
                   return black->Value() == goesDown && fw::instance<Buffer1>()->isVisible() == goesDown &&
                          pad()->LED[0]->FillColor() == (goesDown ? QColor(0, 200, 0) : QColor(230, 230, 230));
               });
    }
};

// Black goes on and off from its own button twenty times, and each time the
// whole pad shows in front of the output.
TEST_P(ScaledOneScreenTest, ThePadStaysInFrontOfTheOutput)
{
    ASSERT_NO_FATAL_FAILURE(openPadsAsAtStartUp());
    ASSERT_TRUE(pad()->geometry().intersects(outputRect())) << "the output lies over the pad";

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_TRUE(pressBlack());
        EXPECT_TRUE(waitFor([] { return padShowsOnScreen(*pad()); })) << "black";
        ASSERT_TRUE(pressBlack());
        EXPECT_TRUE(waitFor([] { return padShowsOnScreen(*pad()); })) << "live";
    }
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, ScaledOneScreenTest, testing::Bool(), aspectRatioName);

struct EdgeCase {
    const char* name;
    bool large;
    bool hdMode;
    Edge edge;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class ScaledDragPastEdgeTest : public PadsFixture, public testing::WithParamInterface<EdgeCase> {};

// The pointer goes on past the edge; the pad stops against it, wholly on the
// main screen. The large 4:3 pad is taller than the screen: its top stays on
// it. The large pad starts partly above the screen, where its placement put
// it; any drag brings it wholly onto the screen.
TEST_P(ScaledDragPastEdgeTest, TheWholePadStaysOnTheMainScreen)
{
    const EdgeCase& c = GetParam();
    Globals::HDmode = c.hdMode;
    ASSERT_TRUE(setSecondaryMonitor(false));
    Globals::PadLeft = 250;
    Globals::PadTop = 60;
    ASSERT_NO_FATAL_FAILURE(openBothPads());
    PadWindow* pad = c.large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();
    (c.large ? static_cast<PadWindow*>(fw::instance<Pad>()) : fw::instance<BigPad>())->Hide();
    const QPoint end = cornerAfterDragPast(c.edge, pad->pos(), pad->size());

    ASSERT_TRUE(dragPadBody(*pad, pointerAtEdge(c.edge, gripOf(*pad))));

    EXPECT_TRUE(waitFor([&] { return pad->pos() == end; })) << "at " << pad->x() << "," << pad->y();
    EXPECT_EQ(XWindowFacts(*pad).geometry(), desktop::toDevicePixels(QRect(end, pad->size())));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaledDragPastEdgeTest,
                         testing::Values(EdgeCase{"SmallLeft", false, true, Edge::Left},
                                         EdgeCase{"SmallTop", false, true, Edge::Top},
                                         EdgeCase{"SmallRight", false, true, Edge::Right},
                                         EdgeCase{"SmallBottom", false, true, Edge::Bottom},
                                         EdgeCase{"LargeLeft", true, true, Edge::Left},
                                         EdgeCase{"LargeTop", true, true, Edge::Top},
                                         EdgeCase{"LargeRight", true, true, Edge::Right},
                                         EdgeCase{"LargeBottom", true, true, Edge::Bottom},
                                         EdgeCase{"LargeTallerThanTheScreenTop", true, false, Edge::Top},
                                         EdgeCase{"LargeTallerThanTheScreenBottom", true, false, Edge::Bottom}),
                         caseName<EdgeCase>);

}  // namespace

int main(int argc, char** argv)
{
#ifdef CORVANE_SCALE_BY_X_RESOURCES
    XResources resources;
    return runGuiTests(argc, argv, {[&] { return resources.setDpi(192); }, [&] { return resources.restore(); }});
#else
    return runGuiTests(argc, argv, {[] { return qputenv("QT_SCALE_FACTOR", "2"); }, {}});
#endif
}
