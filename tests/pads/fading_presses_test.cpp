// Every press of an input button reaches the audience under a compositing
// manager. A person clicks the small pad's buttons again and again, so the
// same two output windows are shown and hidden many times over; after each
// press, once its fade has had the time to end, the output windows are mapped
// at full opacity or hidden as the switch says, and screen 1 shows the chosen
// picture, or the live slide. Part way through a slow fade, in, out and on
// the pad's close, screen 1 shows a blend of the two ends.

#include "InputFacts.h"
#include "PadsFixture.h"

#include "../desktop/ColourWindow.h"
#include "support/desktop_programs.h"
#include "support/display.h"
#include "support/test_files.h"
#include "support/xinput.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "desktop/Fade.h"
#include "framework/TestHooks.h"
#include "framework/controls/Timer.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"

#include <QGuiApplication>
#include <QWindow>

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace inputs;
constexpr int live = inputs::none;
// The presenter's slide on screen 1 changes between the two, so that a frozen
// picture differs from the live one.
const QRgb slideColours[] = {qRgb(0, 255, 0), qRgb(255, 255, 255)};

// After a fade has had its time, how long the compositing manager may take
// to show it: only a miss takes longer.
constexpr int settleDeadlineMs = 3000;
// Waited beyond the fade's own length after each press.
constexpr int marginMs = 250;

// What the audience sees, asked on an X connection of the test's own: Qt's
// connection sends the program's requests only when something flushes it,
// and a look through it would flush them, hiding a change that never went out.
class AudienceView {
public:
    static constexpr std::uint32_t fullOpacity = 0xffffffff;

    AudienceView()
        : m_connection(xcb_connect(nullptr, nullptr)),
          m_root(xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root)
    {
        const char* name = "_NET_WM_WINDOW_OPACITY";
        if (auto* reply = xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                nullptr)) {
            m_opacityAtom = reply->atom;
            std::free(reply);
        }
    }
    ~AudienceView() { xcb_disconnect(m_connection); }
    AudienceView(const AudienceView&) = delete;
    AudienceView& operator=(const AudienceView&) = delete;

    // The pixel on screen at a global position (the test server's 32-bit pixels).
    QRgb pixelAt(QPoint global) const
    {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, static_cast<std::int16_t>(global.x()),
                          static_cast<std::int16_t>(global.y()), 1, 1, ~0u),
            nullptr);
        QRgb pixel = 0;
        if (image && xcb_get_image_data_length(image) >= 4) {
            const std::uint8_t* bytes = xcb_get_image_data(image);
            pixel = qRgb(bytes[2], bytes[1], bytes[0]);
        }
        std::free(image);
        return pixel;
    }

    // Mapped at full opacity, or not mapped, as the X server has it.
    bool windowIs(const QWidget& window, bool shown) const
    {
        return shown ? viewable(window) && opacity(window) == fullOpacity : !viewable(window);
    }

    std::string describe(const QWidget& window) const
    {
        return viewable(window) ? "mapped at opacity " + std::to_string(opacity(window)) : "unmapped";
    }

private:
    static xcb_window_t idOf(const QWidget& window)
    {
        return window.windowHandle() ? static_cast<xcb_window_t>(window.windowHandle()->winId())
                                     : xcb_window_t{XCB_WINDOW_NONE};
    }

    bool viewable(const QWidget& window) const
    {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, idOf(window)), nullptr);
        const bool result = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        return result;
    }

    // Full when the property is absent.
    std::uint32_t opacity(const QWidget& window) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, idOf(window), m_opacityAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::uint32_t value = fullOpacity;
        if (reply && xcb_get_property_value_length(reply) == sizeof(std::uint32_t))
            value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return value;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_opacityAtom = XCB_ATOM_NONE;
};

// The desktop the presses run on, and whether the pad's preview runs: its
// captures send the program's waiting requests as a side effect.
struct DesktopCase {
    const char* name;
    RunningCompositor::Kind compositor;
    bool windowManager;
    bool loaded;
    bool preview;
};

void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.name; }

const DesktopCase desktops[] = {
    {"Xcompmgr", RunningCompositor::Kind::Xcompmgr, false, false, true},
    {"PicomUnderOpenboxWithoutPreview", RunningCompositor::Kind::Picom, true, false, false},
};
const DesktopCase loadedDesktop{"XcompmgrWithoutPreviewOnALoadedMachine", RunningCompositor::Kind::Xcompmgr, false,
                                true, false};

// Every processor kept busy (stress-ng) from start() to the end of the object.
class MachineLoad {
public:
    bool start()
    {
        m_process.setProgram(QStringLiteral("stress-ng"));
        m_process.setArguments({QStringLiteral("--cpu"), QString::number(QThread::idealThreadCount()),
                                QStringLiteral("--quiet")});
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start();
        return m_process.waitForStarted(10000);
    }
    ~MachineLoad()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

private:
    QProcess m_process;
};

class FadingPressesTest : public PadsFixture {
protected:
    void startDesktop(const DesktopCase& desktop)
    {
        if (desktop.loaded) {
            ASSERT_TRUE(load.start()) << "stress-ng did not start";
        }
        if (desktop.windowManager) {
            ASSERT_TRUE(windowManager.start());
        }
        compositor.emplace(desktop.compositor);
        ASSERT_TRUE(compositor->start());
        ASSERT_TRUE(desktop::canFade());

        ASSERT_TRUE(files.isValid());
        // The output windows read the pictures from their files when they paint.
        const std::string folder = files.path().toStdString();
        Globals::LogoFile = writeTestPicture(folder + "/logo.png", logoColour, logoColour);
        Globals::StillFile = writeTestPicture(folder + "/still.png", stillColour, stillColour);
        Globals::LogoBkgnd = fw::GetFolderItem(Globals::LogoFile)->OpenAsPicture();
        Globals::StillBkgnd = fw::GetFolderItem(Globals::StillFile)->OpenAsPicture();
        ASSERT_TRUE(slide.showOnScreen());
        ASSERT_NO_FATAL_FAILURE(openPadsAsAtStartUp());
        pad = fw::instance<Pad>();
        if (!desktop.preview)
            pad->Timer1->setMode(fw::Timer::Off);
        ASSERT_TRUE(waitFor([&] { return pad->windowHandle() && pad->windowHandle()->isExposed(); }));
    }

    void TearDown() override
    {
        PadsFixture::TearDown();
        compositor.reset();
        windowManager.stop();
    }

    // The light that is green on the small pad while the others are grey:
    // live when all are grey, -2 for any other mix (a switch under way).
    int selectedLight() const
    {
        int selected = live;
        for (int i = 0; i < 4; ++i) {
            const QColor colour = pad->LED[i]->FillColor();
            if (colour == lightSelected && selected == live)
                selected = i;
            else if (colour != lightOff)
                return -2;
        }
        return selected;
    }

    // A person's click on an input button; returns once the press has been
    // handled, that is once the lights show `selectedAfter`.
    bool click(int input, int selectedAfter)
    {
        return clickAt(pad->InputButton[input]) && waitFor([&] { return selectedLight() == selectedAfter; });
    }

    // Clicks the button, runs `afterClick`, waits the fade's length and a
    // margin from the click, then checks what the audience sees. Counts a
    // miss and says what it was.
    void press(int input, int selectedAfter, QRgb screenOneShows, const std::string& what,
               const std::function<void()>& afterClick = {})
    {
        const int fadeMs = static_cast<int>(desktop::fadeSeconds(Globals::TransitionType) * 1000);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(click(input, selectedAfter)) << what << ": the press was not handled";
        if (afterClick)
            afterClick();

        const int buffer = Globals::CurrentBuffer;
        const auto outputIsRight = [&] {
            return audience.windowIs(*fw::instance<Buffer1>(), buffer >= 1) &&
                   audience.windowIs(*fw::instance<Buffer2>(), buffer == 2);
        };
        QRgb seen = 0;
        const auto screenIsRight = [&] {
            seen = audience.pixelAt(secondaryMonitorGeometry.center());
            return seen == screenOneShows;
        };
        // One wait from the press to the check: Qt sends what it holds for
        // the X server whenever a nested event loop ends, which would send a
        // step that the program itself left waiting.
        const int fadeEndMs = fadeMs + marginMs;
        if (!waitFor([&] { return clock.elapsed() >= fadeEndMs && outputIsRight() && screenIsRight(); },
                     fadeEndMs + settleDeadlineMs)) {
            misses.push_back(what + ": buffer " + std::to_string(buffer) + ", Buffer1 " +
                             audience.describe(*fw::instance<Buffer1>()) + ", Buffer2 " +
                             audience.describe(*fw::instance<Buffer2>()) +
                             ", screen 1 shows " + QColor(seen).name().toStdString());
        }
    }

    // What screen 1 shows once `input` is on: a frozen slide for Freeze.
    QRgb pictureOf(int input) const
    {
        switch (input) {
        case black:
            return qRgb(0, 0, 0);
        case logo:
            return logoColour;
        case still:
            return stillColour;
        default:
            return slideColour();
        }
    }

    QRgb slideColour() const { return slideColours[slideIndex]; }

    // The presenter moves to the next slide.
    void nextSlide()
    {
        slideIndex = 1 - slideIndex;
        slide.setColour(QColor(slideColour()));
    }

    void expectNoMisses(int presses) const
    {
        std::string list;
        for (const std::string& miss : misses)
            list += "\n  " + miss;
        EXPECT_TRUE(misses.empty()) << misses.size() << " of " << presses << " presses missed:" << list;
    }

    AudienceView audience;
    MachineLoad load;
    RunningWindowManager windowManager;
    std::optional<RunningCompositor> compositor;
    QTemporaryDir files;
    int slideIndex = 0;
    ColourWindow slide{QColor(slideColours[0]), secondaryMonitorGeometry};
    Pad* pad = nullptr;
    std::vector<std::string> misses;
};

// ---- On and off, again and again ------------------------------------------

class OnOffCyclesTest : public FadingPressesTest, public testing::WithParamInterface<std::tuple<DesktopCase, int>> {};

constexpr int cyclesPerSpeed = 10;

// Freeze cuts on and fades off; the slide changes once it is frozen.
TEST_P(OnOffCyclesTest, EveryPressReachesScreenOne)
{
    const auto& [desktop, input] = GetParam();
    ASSERT_NO_FATAL_FAILURE(startDesktop(desktop));

    int presses = 0;
    for (const int speed : {1, 3}) {
        Globals::TransitionType = speed;
        for (int cycle = 0; cycle < cyclesPerSpeed; ++cycle) {
            const std::string at = "speed " + std::to_string(speed) + " cycle " + std::to_string(cycle);
            const std::function<void()> afterClick = [&] {
                if (input == freeze)
                    nextSlide();
            };
            ASSERT_NO_FATAL_FAILURE(press(input, input, pictureOf(input), at + " on", afterClick));
            ASSERT_NO_FATAL_FAILURE(press(input, live, slideColour(), at + " off"));
            presses += 2;
        }
    }
    expectNoMisses(presses);
}

std::string cyclesName(const testing::TestParamInfo<std::tuple<DesktopCase, int>>& info)
{
    static const char* const inputs[] = {"Black", "Freeze", "Logo", "Still"};
    return std::string(std::get<0>(info.param).name) + "_" + inputs[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnOffCyclesTest,
                         testing::Combine(testing::ValuesIn(desktops), testing::Values(black, freeze, logo, still)),
                         cyclesName);
INSTANTIATE_TEST_SUITE_P(Loaded, OnOffCyclesTest,
                         testing::Combine(testing::Values(loadedDesktop), testing::Values(black, freeze, logo, still)),
                         cyclesName);

// ---- Straight from one input to another -----------------------------------

class DirectSwitchesTest : public FadingPressesTest, public testing::WithParamInterface<DesktopCase> {};

// From every input to every other one, once each, at a speed that fades:
// the two output windows take turns on top. Freeze then shows the picture it
// was pressed on.
TEST_P(DirectSwitchesTest, EverySwitchReachesScreenOne)
{
    ASSERT_NO_FATAL_FAILURE(startDesktop(GetParam()));
    Globals::TransitionType = 2;
    const int route[] = {black, freeze, logo, freeze, still, freeze, black, logo, still, logo, black, still, black};
    // Freeze takes what screen 1 shows when it is pressed.
    QRgb onShow = slideColour();
    int from = live;
    for (const int input : route) {
        if (input != freeze)
            onShow = pictureOf(input);
        ASSERT_NO_FATAL_FAILURE(
            press(input, input, onShow, "from " + std::to_string(from) + " to " + std::to_string(input)));
        from = input;
    }
    ASSERT_NO_FATAL_FAILURE(press(from, live, slideColour(), "back to live"));
    expectNoMisses(static_cast<int>(std::size(route)) + 1);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DirectSwitchesTest, testing::ValuesIn(desktops),
                         caseName<DesktopCase>);

// ---- Part way through a slow fade -----------------------------------------

class MidFadeTest : public FadingPressesTest, public testing::WithParamInterface<DesktopCase> {
protected:
    // Runs `start`, which begins a fade of `window` (it may wait for the whole
    // fade), and returns the centre of screen 1 as captured a second after
    // the window's opacity first lay between its ends.
    std::optional<QRgb> screenOneMidway(const QWidget& window, const std::function<void()>& start)
    {
        QElapsedTimer sinceBegun;
        std::optional<QRgb> seen;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const double opacity = window.windowOpacity();
            if (!sinceBegun.isValid() && window.isVisible() && opacity > 0 && opacity < 1)
                sinceBegun.start();
            if (sinceBegun.isValid() && !seen && sinceBegun.elapsed() >= 1000)
                seen = audience.pixelAt(secondaryMonitorGeometry.center());
        });
        watch.start(5);
        start();
        waitFor([&] { return seen.has_value(); }, 6000);
        return seen;
    }

    static void expectBetween(std::optional<QRgb> seen, QRgb from, QRgb to, const char* fade)
    {
        ASSERT_TRUE(seen) << fade << ": the fade never began";
        const int red = qRed(*seen);
        const int low = std::min(qRed(from), qRed(to));
        const int high = std::max(qRed(from), qRed(to));
        EXPECT_TRUE(red > low + 8 && red < high - 8)
            << fade << ": a second into a two-second fade screen 1 shows " << QColor(*seen).name().toStdString()
            << ", not a blend of " << QColor(from).name().toStdString() << " and "
            << QColor(to).name().toStdString();
    }
};

// The slide is white, so every blend with black is a grey.
TEST_P(MidFadeTest, ScreenOneBlendsASecondIntoATwoSecondFade)
{
    ASSERT_NO_FATAL_FAILURE(startDesktop(GetParam()));
    nextSlide();
    ASSERT_EQ(slideColour(), qRgb(255, 255, 255));
    Globals::TransitionType = 10;
    Buffer1& output = *fw::instance<Buffer1>();

    expectBetween(screenOneMidway(output, [&] { ASSERT_TRUE(click(black, black)); }), slideColour(), qRgb(0, 0, 0),
                  "fade in");
    ASSERT_TRUE(waitFor([&] { return audience.windowIs(output, true); }, 5000));

    expectBetween(screenOneMidway(output, [&] { ASSERT_TRUE(click(black, live)); }), qRgb(0, 0, 0), slideColour(),
                  "fade out");
    ASSERT_TRUE(waitFor([&] { return audience.windowIs(output, false); }, 5000));

    ASSERT_TRUE(click(black, black));
    ASSERT_TRUE(waitFor([&] { return audience.windowIs(output, true); }, 5000));
    expectBetween(screenOneMidway(output,
                                  [&] {
                                      QMenu* menu = openContextMenu(*pad->Canvas1);
                                      ASSERT_NE(menu, nullptr);
                                      const QList<QAction*> actions = menu->actions();
                                      const auto close = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
                                          return a->text() == QStringLiteral("Close");
                                      });
                                      ASSERT_NE(close, actions.end());
                                      ASSERT_TRUE(clickAt(menu, menu->actionGeometry(*close).center()));
                                  }),
                  qRgb(0, 0, 0), slideColour(), "close fade");
    EXPECT_TRUE(waitFor([] { return !fw::isOpen<Pad>(); }, 5000));
    EXPECT_TRUE(waitFor([&] { return audience.windowIs(output, false); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Desktops, MidFadeTest, testing::ValuesIn(desktops),
                         caseName<DesktopCase>);

}  // namespace
