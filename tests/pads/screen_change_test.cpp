// Screens that change during a show: the projector unplugged and plugged in
// again, plugged in after start-up, or switched to another mode. The output
// windows take their place again over the new screen 1 (or the rehearsal
// rectangle on the main screen), with what was on show repainted at the new
// size; the lights still say what is on show. The pad follows the main
// screen, and presses and fades during a change end as they should.

#include "PadsFixture.h"
#include "Quarters.h"

#include "../desktop/XWindowFacts.h"
#include "support/desktop_programs.h"
#include "support/xinput.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "OutputArea.h"
#include "ShownPicture.h"
#include "desktop/DevicePixels.h"
#include "framework/FolderItem.h"
#include "framework/Screens.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "support/display.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr int black = 0;
constexpr int freeze = 1;
constexpr int logo = 2;
constexpr int still = 3;

const Quarters liveQuarters{qRgb(220, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 220), qRgb(230, 200, 40)};
const Quarters logoQuarters{qRgb(250, 120, 0), qRgb(0, 160, 160), qRgb(160, 0, 160), qRgb(250, 250, 250)};
const Quarters stillQuarters{qRgb(30, 60, 90), qRgb(90, 30, 60), qRgb(60, 90, 30), qRgb(120, 120, 0)};
const Quarters blackQuarters = allOf(qRgb(0, 0, 0));
// What the live desktop shows once a frame is frozen, so that the frozen
// frame and the live desktop differ.
const Quarters laterQuarters = allOf(qRgb(90, 90, 90));

const QColor lightOff(230, 230, 230);
const QColor lightSelected(0, 200, 0);

const MonitorLayout bothMonitors;
const MonitorLayout mainMonitorOnly{{1280, 800}, {}};
const MonitorLayout smallerScreenOne{{1280, 800}, {1280, 800}};

const Quarters& pictureOf(int input)
{
    switch (input) {
    case black:
        return blackQuarters;
    case logo:
        return logoQuarters;
    case still:
        return stillQuarters;
    default:
        return liveQuarters;
    }
}

// The presenter's live desktop: a window in quarters over screen 1 and one
// over the rehearsal rectangle, each in device pixels whatever screen 1's
// mode, so that they stay put while the screens change.
class LiveDesktop {
public:
    LiveDesktop() : m_screenOne(liveQuarters, secondaryMonitorGeometry), m_rehearsal(liveQuarters, rehearsalRect()) {}

    bool show() { return m_screenOne.showOnScreen() && m_rehearsal.showOnScreen(); }

    void setQuarters(const Quarters& quarters)
    {
        m_screenOne.setQuarters(quarters);
        m_rehearsal.setQuarters(quarters);
    }

    static QRect rehearsalRect() { return {1280 - 324, 26, 320, 240}; }

private:
    QuartersWindow m_screenOne;
    QuartersWindow m_rehearsal;
};

class ScreenChangeTest : public PadsFixture {
protected:
    void SetUp() override
    {
        PadsFixture::SetUp();
        ASSERT_TRUE(m_files.isValid());
        Globals::LogoFile = writeQuarters("logo.png", logoQuarters);
        Globals::StillFile = writeQuarters("still.png", stillQuarters);
        Globals::LogoBkgnd = quartersPicture(logoQuarters);
        Globals::StillBkgnd = quartersPicture(stillQuarters);
    }

    void TearDown() override
    {
        PadsFixture::TearDown();
        live.reset();
        compositor.stop();
        setSecondaryMonitor(true);
    }

    // The live desktop, shown while both monitors are on.
    void showLiveDesktop()
    {
        live.emplace();
        ASSERT_TRUE(live->show());
    }

    // Both pads as start-up leaves them, the large one hidden, over the live desktop.
    void openPads()
    {
        if (!live) {
            ASSERT_NO_FATAL_FAILURE(showLiveDesktop());
        }
        ASSERT_NO_FATAL_FAILURE(openPadsAsAtStartUp());
    }

    static Pad* pad() { return fw::instance<Pad>(); }

    // A person's click on an input button of the small pad; returns once the
    // switch has run to its end.
    static bool press(int input)
    {
        const bool goesDown = !pad()->InputButton[input]->Value();
        return clickAt(pad()->InputButton[input]) && waitFor([&] {
                   return pad()->InputButton[input]->Value() == goesDown &&
                          pad()->LED[input]->FillColor() == (goesDown ? lightSelected : lightOff);
               });
    }

    // The output shows the picture over the whole of where it goes now, the
    // shown output windows lie exactly there, and the lights say which input
    // is on show (-1: live).
    static void expectOnShow(int input, const Quarters& picture)
    {
        const QRect area = outputRect();
        EXPECT_TRUE(waitFor([&] { return screenShows(area, picture); }))
            << "the output at " << testing::PrintToString(area) << " does not show the picture";
        for (fw::Window* window : {static_cast<fw::Window*>(fw::instance<Buffer1>()),
                                   static_cast<fw::Window*>(fw::instance<Buffer2>())}) {
            if (window->isVisible()) {
                EXPECT_EQ(XWindowFacts(*window).geometry(), desktop::toDevicePixels(area))
                    << window->Title().toStdString();
            }
        }
        expectLights(input);
    }

    std::string writeQuarters(const QString& name, const Quarters& quarters)
    {
        const QString path = m_files.filePath(name);
        EXPECT_TRUE(quartersPicture(quarters)->image().save(path, "PNG"));
        return path.toStdString();
    }

    std::optional<LiveDesktop> live;
    RunningCompositor compositor;

private:
    QTemporaryDir m_files;
};

struct ChangeCase {
    const char* name;
    bool compositor;
    MonitorLayout atStart;
    std::vector<MonitorLayout> changes;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ScreenChangeWalk : public ScreenChangeTest, public testing::WithParamInterface<ChangeCase> {};

// For each input: put it on show, change the screens step by step, then go
// back to live.
TEST_P(ScreenChangeWalk, TheInputOnShowStaysOnShowAtTheNewSize)
{
    const ChangeCase& c = GetParam();
    if (c.compositor) {
        ASSERT_TRUE(compositor.start());
    }
    showLiveDesktop();
    ASSERT_TRUE(setMonitorLayout(c.atStart));
    openPads();

    for (int input : {black, freeze, logo, still}) {
        SCOPED_TRACE(testing::Message() << "input " << input);
        ASSERT_TRUE(press(input));
        ASSERT_NO_FATAL_FAILURE(expectOnShow(input, pictureOf(input)));
        if (input == freeze)
            live->setQuarters(laterQuarters);

        for (const MonitorLayout& layout : c.changes) {
            SCOPED_TRACE(testing::Message() << "screen 1 " << testing::PrintToString(layout.secondary));
            ASSERT_TRUE(setMonitorLayout(layout));
            expectOnShow(input, pictureOf(input));
        }

        ASSERT_TRUE(press(input));
        live->setQuarters(liveQuarters);
        expectOnShow(-1, liveQuarters);
    }
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenChangeWalk,
    testing::Values(ChangeCase{"RemovedAndAddedAgain", false, bothMonitors, {mainMonitorOnly, bothMonitors}},
                    ChangeCase{"RemovedAndAddedAgainWithCompositor", true, bothMonitors, {mainMonitorOnly, bothMonitors}},
                    ChangeCase{"AddedAfterStartUp", false, mainMonitorOnly, {bothMonitors, mainMonitorOnly}},
                    ChangeCase{"AddedAfterStartUpWithCompositor", true, mainMonitorOnly, {bothMonitors, mainMonitorOnly}},
                    ChangeCase{"ModeChangedAndBack", false, bothMonitors, {smallerScreenOne, bothMonitors}},
                    ChangeCase{"ModeChangedAndBackWithCompositor", true, bothMonitors, {smallerScreenOne, bothMonitors}}),
    caseName<ChangeCase>);

// The presenter presses while the projector goes and comes: the switch
// neither hangs nor fails, and the output ends showing the pressed input.
TEST_F(ScreenChangeTest, APressDuringAChangeEndsOnShow)
{
    openPads();

    ASSERT_TRUE(requestMonitorLayout(mainMonitorOnly));
    ASSERT_TRUE(press(logo));
    ASSERT_TRUE(waitForMonitorLayout(mainMonitorOnly));
    expectOnShow(logo, logoQuarters);

    ASSERT_TRUE(requestMonitorLayout(bothMonitors));
    ASSERT_TRUE(press(black));
    ASSERT_TRUE(waitForMonitorLayout(bothMonitors));
    expectOnShow(black, blackQuarters);
    EXPECT_TRUE(messages.empty());
}

// A one-second fade in runs on while screen 1 goes; a fade out waits while
// it comes back. Each ends in the picture it was heading for.
TEST_F(ScreenChangeTest, AChangeDuringAFadeEndsInTheRightPicture)
{
    ASSERT_TRUE(compositor.start());
    openPads();
    Globals::TransitionType = 5;

    ASSERT_TRUE(clickAt(pad()->InputButton[logo]));
    ASSERT_TRUE(waitFor([] { return fw::instance<Buffer1>()->isVisible(); }));
    ASSERT_LT(fw::instance<Buffer1>()->windowOpacity(), 1.0) << "the fade is over before the change";
    ASSERT_TRUE(setMonitorLayout(mainMonitorOnly));
    expectOnShow(logo, logoQuarters);

    ASSERT_TRUE(requestMonitorLayout(bothMonitors));
    ASSERT_TRUE(press(logo));
    ASSERT_TRUE(waitForMonitorLayout(bothMonitors));
    EXPECT_FALSE(fw::instance<Buffer1>()->isVisible());
    expectOnShow(-1, liveQuarters);
    EXPECT_TRUE(messages.empty());
}

// The main screen shrinks under the pad: it comes back within the main
// screen as from a move, and the hidden large pad keeps its place beside it.
TEST_F(ScreenChangeTest, APadLeftOffTheMainScreenComesBack)
{
    showLiveDesktop();
    ASSERT_TRUE(setMonitorLayout({{1920, 1080}, {}}));
    Globals::PadLeft = 1700;
    Globals::PadTop = 700;
    openPads();
    ASSERT_EQ(pad()->pos(), QPoint(1700, 700));

    ASSERT_TRUE(setMonitorLayout(mainMonitorOnly));

    EXPECT_TRUE(waitFor([] { return pad()->pos() == QPoint(1280 - 142, 800 - 300); }))
        << testing::PrintToString(pad()->pos());
    EXPECT_EQ(Globals::PadLeft, 1280 - 142);
    EXPECT_EQ(Globals::PadTop, 800 - 300);
    EXPECT_EQ(fw::instance<BigPad>()->pos(), QPoint(Globals::PadLeft - 192, Globals::PadTop - 148));
}

// Screen 1 switches modes under the running preview, there and back twice:
// at each size the preview follows the changes on all of screen 1.
TEST_F(ScreenChangeTest, ThePreviewFollowsScreenOneAcrossModeChanges)
{
    openPads();
    for (const MonitorLayout& layout : {smallerScreenOne, bothMonitors, smallerScreenOne, bothMonitors}) {
        ASSERT_TRUE(setMonitorLayout(layout));
        const fw::ScreenInfo screenOne = fw::Screen(1);
        QuartersWindow wholeScreenOne(liveQuarters, {screenOne.Left, screenOne.Top, screenOne.Width, screenOne.Height});
        ASSERT_TRUE(wholeScreenOne.showOnScreen());
        EXPECT_TRUE(previewFollows(wholeScreenOne, *pad()->Canvas1, liveQuarters, 4))
            << "screen 1 at " << testing::PrintToString(layout.secondary);
    }
}

}  // namespace

// A logo decoded for a smaller screen 1 is decoded again from its file,
// once, when a larger screen 1 replaces it; the output shows the sharper
// picture at once.
TEST_F(ScreenChangeTest, ALargerScreenOneGetsASharperDecodeOfTheLogo)
{
    QTemporaryDir folder;
    const std::string photo = folder.filePath(QStringLiteral("photo.jpg")).toStdString();
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(qRgb(250, 120, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(photo), "JPEG"));
    openPads();
    ASSERT_TRUE(setMonitorLayout(smallerScreenOne));
    Globals::LogoFile = photo;
    Globals::LogoBkgnd = openShownPicture(*fw::GetFolderItem(photo), shownPictureSize());
    ASSERT_EQ(Globals::LogoBkgnd->image().size(), QSize(1280, 800));
    ASSERT_TRUE(press(logo));

    ASSERT_TRUE(setMonitorLayout(bothMonitors));

    EXPECT_TRUE(waitFor([] { return Globals::LogoBkgnd->image().size() == QSize(1920, 1080); }));
    const fw::PicturePtr sharper = Globals::LogoBkgnd;
    EXPECT_TRUE(Globals::Buffer1Image == sharper || Globals::Buffer2Image == sharper) << "on show at once";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(press(black));
        ASSERT_TRUE(press(logo));
    }
    EXPECT_EQ(Globals::LogoBkgnd, sharper) << "decoded once";
    EXPECT_TRUE(messages.empty());
}
