// The input switch: what the audience sees after each switch (read back from
// the screen, also while the switch runs), the state it records, the pads'
// lights, the Freeze input with two screens and with one, cuts against
// fades, and the refusals.

#include "program_fixture.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "desktop/Capture.h"
#include "desktop/ColourWindow.h"
#include "support/desktop_programs.h"
#include "framework/Screens.h"
#include "framework/controls/Timer.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

const QColor grey(230, 230, 230);
const QColor green(0, 200, 0);
const QColor yellow(200, 200, 0);

const QColor logoColour(200, 30, 30);
const QColor stillColour(30, 30, 200);
const QColor liveColour(40, 150, 90);
const QColor blackColour(0, 0, 0);

fw::PicturePtr solidPicture(const QColor& colour)
{
    fw::PicturePtr picture = fw::Picture::create(8, 8);
    picture->image().fill(colour);
    return picture;
}

// Watches one pixel of the screen through a connection and a thread of its
// own, so it also sees what the screen shows while the program is busy.
class PixelWatcher {
public:
    explicit PixelWatcher(QPoint global) : m_at(global)
    {
        m_thread = std::thread([this] { run(); });
    }

    ~PixelWatcher() { stop(); }

    // Ends the watch; the colours seen, each change once, in order.
    std::vector<QRgb> stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_seen;
    }

private:
    void run()
    {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        while (!m_stop && !xcb_connection_has_error(connection)) {
            xcb_get_image_reply_t* reply = xcb_get_image_reply(
                connection,
                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(m_at.x()),
                              static_cast<int16_t>(m_at.y()), 1, 1, ~0u),
                nullptr);
            if (!reply)
                continue;
            const uint8_t* bgrx = xcb_get_image_data(reply);
            const QRgb pixel = qRgb(bgrx[2], bgrx[1], bgrx[0]);
            if (m_seen.empty() || m_seen.back() != pixel)
                m_seen.push_back(pixel);
            std::free(reply);
        }
        xcb_disconnect(connection);
    }

    QPoint m_at;
    std::atomic<bool> m_stop{false};
    std::vector<QRgb> m_seen;
    std::thread m_thread;
};

// Both pads open over a known-colour "live" desktop on the output, the logo
// and the still solid colours loaded from files, as at start-up.
class InputSwitchTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(m_files.isValid());
        Globals::PadSize = 1;
        Globals::PadLeft = 600;
        Globals::PadTop = 300;
        Globals::LogoButtonText = "Logo";
        Globals::StillButtonText = "Still";
        // The output windows reload these files when they paint.
        Globals::LogoFile = writePicture("logo.png", logoColour);
        Globals::StillFile = writePicture("still.png", stillColour);
        Globals::LogoBkgnd = solidPicture(logoColour);
        Globals::StillBkgnd = solidPicture(stillColour);
        Globals::Buffer1Image = Black();
        Globals::Buffer2Image = Black();
    }

    void TearDown() override
    {
        // Closing the small pad hides the output window in use with this speed.
        Globals::TransitionType = 0;
        ProgramTest::TearDown();
        // The program never closes them; each test makes them anew.
        std::vector<QPointer<fw::Window>> closing;
        if (fw::isOpen<Buffer2>())
            closing.emplace_back(fw::instance<Buffer2>());
        if (fw::isOpen<Buffer1>())
            closing.emplace_back(fw::instance<Buffer1>());
        for (const QPointer<fw::Window>& window : closing)
            window->Close();
        EXPECT_TRUE(waitFor([&] {
            return std::all_of(closing.begin(), closing.end(), [](const auto& window) { return window.isNull(); });
        }));
    }

    std::string writePicture(const QString& name, const QColor& colour)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_files.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toStdString();
    }

    std::string writeText(const QString& name)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture\n");
        return path.toStdString();
    }

    // What the audience's screen is: screen 1, or the output rectangle with one screen.
    static QRect outputArea() { return fw::ScreenCount() > 1 ? secondaryMonitorGeometry : singleRect(); }

    static QRect singleRect()
    {
        return Globals::HDmode ? QRect(1280 - 431, 26, 427, 240) : QRect(1280 - 324, 26, 320, 240);
    }

    // Opens both pads as start-up leaves them, the large one hidden, over the
    // live desktop.
    void openPads()
    {
        live.emplace(liveColour, outputArea());
        ASSERT_TRUE(live->showOnScreen());
        Pad* small = fw::instance<Pad>();
        BigPad* large = fw::instance<BigPad>();
        large->Timer1->setMode(fw::Timer::Off);
        large->Hide();
        ASSERT_TRUE(waitFor([&] { return small->isVisible(); }));
        ASSERT_EQ(Globals::CurrentBuffer, 0);
        // The output windows show for a moment when they are made.
        ASSERT_TRUE(outputShows(liveColour));
    }

    // The colour the output shows at five points spread over it; 0 when they differ.
    static QRgb outputColour()
    {
        const QRect area = outputArea();
        const fw::PicturePtr shot = desktop::captureRect(area.x(), area.y(), area.width(), area.height());
        if (!shot)
            return 0;
        const QImage& image = shot->image();
        const int w = image.width() - 1;
        const int h = image.height() - 1;
        const QRgb centre = image.pixel(w / 2, h / 2);
        for (const QPoint p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
            if (image.pixel(p) != centre)
                return 0;
        return centre;
    }

    static bool outputShows(const QColor& colour)
    {
        return waitFor([&] { return outputColour() == colour.rgb(); });
    }

    // Every light grey on both pads, but the selected input's green.
    static void expectLights(int selected)
    {
        for (PadWindow* pad : {static_cast<PadWindow*>(fw::instance<Pad>()),
                               static_cast<PadWindow*>(fw::instance<BigPad>())}) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(pad->LED[i]->FillColor(), i == selected ? green : grey)
                    << pad->objectName().toStdString() << " " << pad->Title().toStdString() << " LED " << i;
        }
    }

    static Buffer1* lower() { return fw::instance<Buffer1>(); }
    static Buffer2* upper() { return fw::instance<Buffer2>(); }

    std::optional<ColourWindow> live;

private:
    QTemporaryDir m_files;
};

enum class Shows { Live, Black, Logo, Still };

QColor colourOf(Shows shows)
{
    switch (shows) {
    case Shows::Live:
        return liveColour;
    case Shows::Black:
        return blackColour;
    case Shows::Logo:
        return logoColour;
    case Shows::Still:
        return stillColour;
    }
    return {};
}

struct Step {
    const char* name;
    int input;
    bool selected;
    int state;
    Shows shows;
};

// A walk through every transition of the output's states; a fade speed is set
// but no compositing manager runs, so each change is a cut.
TEST_F(InputSwitchTest, EachTransitionShowsTheNewPictureAndRecordsTheState)
{
    openPads();
    Globals::TransitionType = 3;
    const Step steps[] = {
        {"live, Logo: Buffer1 shows it", 2, true, 1, Shows::Logo},
        {"Buffer1, Still: Buffer2 shows it over Buffer1", 3, true, 2, Shows::Still},
        {"both, Black: Buffer1 beneath gets it, Buffer2 goes", 0, true, 1, Shows::Black},
        {"Buffer1, back to live", 0, false, 0, Shows::Live},
        {"live, back to live", 3, false, 0, Shows::Live},
        {"live, Still", 3, true, 1, Shows::Still},
        {"Buffer1, Logo", 2, true, 2, Shows::Logo},
        {"both, back to live", 2, false, 0, Shows::Live},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);

        Globals::SelectInput(step.input, step.selected, true);

        EXPECT_EQ(Globals::CurrentBuffer, step.state);
        EXPECT_EQ(lower()->isVisible(), step.state >= 1);
        EXPECT_EQ(upper()->isVisible(), step.state == 2);
        expectLights(step.selected ? step.input : -1);
        EXPECT_TRUE(outputShows(colourOf(step.shows))) << "output shows " << std::hex << outputColour();
    }
    EXPECT_TRUE(messages.isEmpty());
}

// The switch trusts its recorded state: from live, back to live calls on no window.
TEST_F(InputSwitchTest, BackToLiveWhileLiveTouchesNoWindow)
{
    openPads();
    Globals::Buffer1Image = solidPicture(logoColour);
    lower()->Show();
    ASSERT_TRUE(outputShows(logoColour));

    Globals::SelectInput(2, false, true);

    EXPECT_EQ(Globals::CurrentBuffer, 0);
    EXPECT_TRUE(lower()->isVisible());
    EXPECT_FALSE(upper()->isVisible());
    expectLights(-1);
}

TEST_F(InputSwitchTest, FreezeWithTwoScreensWhileTheLogoShowsFreezesTheLogo)
{
    openPads();
    Globals::SelectInput(2, true, false);
    ASSERT_TRUE(outputShows(logoColour));

    Globals::SelectInput(1, true, true);

    EXPECT_EQ(Globals::CurrentBuffer, 2);
    ASSERT_NE(Globals::Buffer2Image, nullptr);
    EXPECT_NE(Globals::Buffer2Image, Globals::LogoBkgnd) << "a capture, not the logo itself";
    const QImage& frozen = Globals::Buffer2Image->image();
    EXPECT_EQ(frozen.size(), secondaryMonitorGeometry.size());
    EXPECT_EQ(frozen.pixel(0, 0), logoColour.rgb());
    EXPECT_EQ(frozen.pixel(frozen.width() - 1, frozen.height() - 1), logoColour.rgb());
    EXPECT_TRUE(upper()->isVisible());
    EXPECT_TRUE(outputShows(logoColour));
    expectLights(1);
}

struct EmptyCase {
    const char* name;
    int input;
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class EmptyPictureTest : public InputSwitchTest, public testing::WithParamInterface<EmptyCase> {};

// A logo or still file that is no picture leaves its picture empty; the
// output then shows the NoPreview picture.
TEST_P(EmptyPictureTest, ShowsNoPreview)
{
    const bool logo = GetParam().input == 2;
    (logo ? Globals::LogoFile : Globals::StillFile) = writeText("broken.png");
    (logo ? Globals::LogoBkgnd : Globals::StillBkgnd) = nullptr;
    openPads();

    Globals::SelectInput(GetParam().input, true, true);

    EXPECT_EQ(Globals::CurrentBuffer, 1);
    EXPECT_EQ(Globals::Buffer1Image, NoPreview());
    const QImage& artwork = NoPreview()->image();
    const QRect area = outputArea();
    const auto showsArtwork = [&] {
        const QPoint atScreen(area.width() / 10, area.height() / 10);
        const QColor onScreen = ColourWindow::colourAt(area.topLeft() + atScreen);
        const QColor inArtwork = artwork.pixelColor(atScreen.x() * artwork.width() / area.width(),
                                                    atScreen.y() * artwork.height() / area.height());
        return std::abs(onScreen.red() - inArtwork.red()) <= 6 && std::abs(onScreen.green() - inArtwork.green()) <= 6 &&
               std::abs(onScreen.blue() - inArtwork.blue()) <= 6;
    };
    EXPECT_TRUE(waitFor(showsArtwork));
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyPictureTest,
                         testing::Values(EmptyCase{"Logo", 2}, EmptyCase{"Still", 3}),
                         [](const testing::TestParamInfo<EmptyCase>& param) { return std::string(param.param.name); });

struct RefusalCase {
    const char* name;
    std::function<void()> act;
    QString message;
    int lit;  // the light green afterwards, -1 none
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public InputSwitchTest, public testing::WithParamInterface<RefusalCase> {};

// With the still shown over the logo, a refused call shows its message and
// changes no window and no picture.
TEST_P(RefusalTest, ShowsItsMessageAndChangesNoWindow)
{
    openPads();
    Globals::SelectInput(2, true, false);
    Globals::SelectInput(3, true, false);
    ASSERT_TRUE(outputShows(stillColour));
    const fw::PicturePtr lowerPicture = Globals::Buffer1Image;
    const fw::PicturePtr upperPicture = Globals::Buffer2Image;
    const int state = Globals::CurrentBuffer;

    GetParam().act();

    EXPECT_EQ(messages, QStringList{GetParam().message});
    EXPECT_EQ(Globals::CurrentBuffer, state);
    EXPECT_EQ(Globals::Buffer1Image, lowerPicture);
    EXPECT_EQ(Globals::Buffer2Image, upperPicture);
    EXPECT_TRUE(lower()->isVisible());
    EXPECT_TRUE(upper()->isVisible());
    expectLights(GetParam().lit);
    EXPECT_TRUE(outputShows(stillColour));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    testing::Values(
        RefusalCase{"UnknownState",
                    [] {
                        Globals::CurrentBuffer = 5;
                        Globals::SelectInput(2, true, true);
                        EXPECT_EQ(Globals::CurrentBuffer, 5);
                        Globals::CurrentBuffer = 2;
                    },
                    "Invalid Buffer!", 2},
        RefusalCase{"UnknownInput", [] { Globals::SelectInput(7, true, true); }, "Invalid Input Selection!", -1},
        RefusalCase{"ShowBufferThree", [] { Globals::SetBuffer(3, true, 0); }, "Invalid Buffer Selection!", 3},
        RefusalCase{"HideBufferMinusOne", [] { Globals::SetBuffer(-1, false, 0); }, "Invalid Buffer Selection!", 3}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

// With one screen the output windows lie over a small rectangle at the top
// right of the main screen; Freeze copies what is there.
class SingleScreenFreezeTest : public InputSwitchTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        InputSwitchTest::SetUp();
        ASSERT_TRUE(setSecondaryMonitor(false));
        Globals::HDmode = GetParam();
    }

    void TearDown() override
    {
        InputSwitchTest::TearDown();
        setSecondaryMonitor(true);
    }
};

TEST_P(SingleScreenFreezeTest, WhileLiveCapturesTheOutputRectangle)
{
    // The live window covers exactly the rectangle: a capture one pixel off
    // would take in the desktop around it.
    openPads();
    ASSERT_EQ(live->geometry(), singleRect());

    Globals::SelectInput(1, true, false);

    ASSERT_NE(Globals::Buffer1Image, nullptr);
    const QImage& frozen = Globals::Buffer1Image->image();
    ASSERT_EQ(frozen.size(), singleRect().size());
    const int w = frozen.width() - 1;
    const int h = frozen.height() - 1;
    for (const QPoint p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
        EXPECT_EQ(frozen.pixel(p), liveColour.rgb()) << "at " << p.x() << "," << p.y();
    EXPECT_EQ(Globals::CurrentBuffer, 1);
    EXPECT_EQ(lower()->geometry(), singleRect());
    EXPECT_TRUE(lower()->isVisible());
    EXPECT_TRUE(outputShows(liveColour));
}

TEST_P(SingleScreenFreezeTest, WhileAPictureShowsPutsTheSamePictureInTheOtherWindow)
{
    openPads();
    Globals::SelectInput(2, true, false);
    ASSERT_TRUE(outputShows(logoColour));

    Globals::SelectInput(1, true, false);
    EXPECT_EQ(Globals::CurrentBuffer, 2);
    EXPECT_EQ(Globals::Buffer2Image, Globals::Buffer1Image);

    Globals::SelectInput(3, true, false);
    Globals::SelectInput(1, true, false);
    EXPECT_EQ(Globals::CurrentBuffer, 2);
    EXPECT_EQ(Globals::Buffer2Image, Globals::Buffer1Image);

    Globals::SelectInput(1, true, false);
    EXPECT_EQ(Globals::CurrentBuffer, 1);
    EXPECT_EQ(Globals::Buffer1Image, Globals::Buffer2Image);
    EXPECT_TRUE(outputShows(stillColour));
    expectLights(1);
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, SingleScreenFreezeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "SixteenByNine" : "FourByThree");
                         });

// Fades show only with a compositing manager; these tests run one.
class FadingSwitchTest : public InputSwitchTest {
protected:
    void SetUp() override
    {
        InputSwitchTest::SetUp();
        ASSERT_TRUE(compositor.start());
    }

    void TearDown() override
    {
        InputSwitchTest::TearDown();
        compositor.stop();
    }

    RunningCompositor compositor;
};

struct CutCase {
    const char* name;
    int before;  // an input selected first, -1 none
    int input;
    bool useTransition;
    bool cut;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutOrFadeTest : public FadingSwitchTest, public testing::WithParamInterface<CutCase> {};

// A window shown with a fade is still faint when the switch returns; one
// shown with a cut is already whole.
TEST_P(CutOrFadeTest, ShowsTheNewWindowWithACutOrAFade)
{
    const CutCase& c = GetParam();
    openPads();
    Globals::TransitionType = 10;
    if (c.before >= 0)
        Globals::SelectInput(c.before, true, false);
    fw::Window* shown = Globals::CurrentBuffer == 0 ? static_cast<fw::Window*>(lower()) : upper();

    Globals::SelectInput(c.input, true, c.useTransition);

    EXPECT_TRUE(shown->isVisible());
    if (c.cut) {
        EXPECT_EQ(shown->windowOpacity(), 1.0);
    } else {
        EXPECT_LT(shown->windowOpacity(), 0.5);
    }
    EXPECT_TRUE(waitFor([&] { return shown->windowOpacity() == 1.0; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, CutOrFadeTest,
                         testing::Values(CutCase{"BlackWithoutTransition", -1, 0, false, true},
                                         CutCase{"LogoWithoutTransition", -1, 2, false, true},
                                         CutCase{"StillWithoutTransitionOverTheLogo", 2, 3, false, true},
                                         CutCase{"FreezeAlwaysCuts", -1, 1, true, true},
                                         CutCase{"FreezeOverTheLogoAlwaysCuts", 2, 1, true, true},
                                         CutCase{"LogoWithTransitionFades", -1, 2, true, false},
                                         CutCase{"StillWithTransitionOverTheLogoFades", 2, 3, true, false}),
                         [](const testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

class CutWatchTest : public InputSwitchTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        InputSwitchTest::SetUp();
        if (GetParam()) {
            ASSERT_TRUE(compositor.start());
        }
    }

    void TearDown() override
    {
        InputSwitchTest::TearDown();
        compositor.stop();
    }

    RunningCompositor compositor;
};

struct WatchedStep {
    const char* name;
    int input;
    Shows from;
    Shows to;
};

// Each output window keeps the picture it last showed. A cut shows the new
// picture straight after the old one: never the picture an output window
// held before, for a moment.
TEST_P(CutWatchTest, ACutShowsNothingButTheOldAndTheNewPicture)
{
    openPads();
    // Buffer1 last showed the logo, Buffer2 the still.
    Globals::SelectInput(2, true, false);
    Globals::SelectInput(3, true, false);
    Globals::SelectInput(3, false, false);
    ASSERT_TRUE(outputShows(liveColour));
    const WatchedStep steps[] = {
        {"live, Black into Buffer1 shown", 0, Shows::Live, Shows::Black},
        {"Buffer1, Logo into Buffer2 shown over it", 2, Shows::Black, Shows::Logo},
        {"both, Still into Buffer1 beneath, Buffer2 hidden", 3, Shows::Logo, Shows::Still},
    };
    for (const WatchedStep& step : steps) {
        SCOPED_TRACE(step.name);
        PixelWatcher watcher(secondaryMonitorGeometry.center());

        Globals::SelectInput(step.input, true, false);

        ASSERT_TRUE(outputShows(colourOf(step.to)));
        const std::vector<QRgb> seen = watcher.stop();
        for (QRgb colour : seen)
            EXPECT_TRUE(colour == colourOf(step.from).rgb() || colour == colourOf(step.to).rgb())
                << "the output showed " << std::hex << colour << " between the two pictures";
    }
}

INSTANTIATE_TEST_SUITE_P(Compositing, CutWatchTest, testing::Bool(), [](const testing::TestParamInfo<bool>& param) {
    return std::string(param.param ? "WithCompositor" : "WithoutCompositor");
});

struct HideCase {
    const char* name;
    std::vector<int> before;  // inputs selected first, with cuts
    int input;
    bool selected;
    bool upperFades;           // Buffer2 fades out, else Buffer1
    bool lowerShownWhileFading;
};

void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }

class HideFadeTest : public FadingSwitchTest, public testing::WithParamInterface<HideCase> {};

// While a window fades out, the switched input's light is yellow on both
// pads; afterwards every light is grey but the selected one's green.
TEST_P(HideFadeTest, LightIsYellowWhileTheWindowFadesOut)
{
    const HideCase& c = GetParam();
    openPads();
    for (int input : c.before)
        Globals::SelectInput(input, true, false);
    Globals::TransitionType = 5;
    fw::Window* fading = c.upperFades ? static_cast<fw::Window*>(upper()) : lower();
    struct Sample {
        QColor small, large;
        bool lowerShown;
    };
    std::vector<Sample> samples;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (fading->isVisible() && fading->windowOpacity() < 1.0)
            samples.push_back({fw::instance<Pad>()->LED[c.input]->FillColor(),
                               fw::instance<BigPad>()->LED[c.input]->FillColor(), lower()->isVisible()});
    });
    sampler.start(5);

    Globals::SelectInput(c.input, c.selected, true);

    sampler.stop();
    ASSERT_FALSE(samples.empty()) << "no fade seen";
    for (const Sample& s : samples) {
        EXPECT_EQ(s.small, yellow);
        EXPECT_EQ(s.large, yellow);
        EXPECT_EQ(s.lowerShown, c.lowerShownWhileFading);
    }
    EXPECT_FALSE(fading->isVisible());
    expectLights(c.selected ? c.input : -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HideFadeTest,
                         testing::Values(HideCase{"BackToLiveFromBuffer1", {2}, 2, false, false, true},
                                         HideCase{"BackToLiveFromBoth", {2, 3}, 3, false, true, false},
                                         HideCase{"BlackWhileBothShow", {2, 3}, 0, true, true, true}),
                         [](const testing::TestParamInfo<HideCase>& param) { return std::string(param.param.name); });

}  // namespace
