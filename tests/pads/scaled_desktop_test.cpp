// A desktop scaled 2x, as high-density screens are: Qt counts half as many
// pixels as the X server shows. The preview and the Freeze input take in the
// whole of screen 1, and the output windows cover it exactly. One test
// executable sets the scale through the X resources (Xft.dpi), another
// through Qt's scale factor: Qt reads both only when the application starts.

#include "PadsFixture.h"
#include "Quarters.h"

#include "../desktop/XWindowFacts.h"
#include "support/gui_tests.h"
#include "support/xinput.h"

#include "Buffer1.h"
#include "Globals.h"
#include "desktop/WindowBackground.h"
#include "framework/Screens.h"
#include "pads/Pad.h"
#include "support/display.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdio>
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

#ifdef CORVANE_SCALE_BY_X_RESOURCES
// Sets Xft.dpi in the X server's resource database and puts the database back
// as it was. Qt reads it only while the application starts, so the database
// is restored as soon as that is done, and a test that fails leaves it alone.
class XResources {
public:
    bool setDpi(int dpi)
    {
        if (!run({"-query"}, {}, &m_saved))
            return false;
        return run({"-merge"}, QByteArray("Xft.dpi: ") + QByteArray::number(dpi) + '\n');
    }

    bool restore()
    {
        if (m_saved.trimmed().isEmpty())
            return run({"-remove"}, {});
        return run({"-nocpp", "-load"}, m_saved);
    }

private:
    static bool run(const QStringList& arguments, const QByteArray& input, QByteArray* output = nullptr)
    {
        QProcess xrdb;
        xrdb.start(QStringLiteral("xrdb"), arguments);
        xrdb.write(input);
        xrdb.closeWriteChannel();
        if (!xrdb.waitForFinished(10000) || xrdb.exitStatus() != QProcess::NormalExit || xrdb.exitCode() != 0) {
            std::fprintf(stderr, "xrdb %s failed\n", qPrintable(arguments.join(' ')));
            return false;
        }
        if (output)
            *output = xrdb.readAllStandardOutput();
        return true;
    }

    QByteArray m_saved;
};
#endif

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
