// Fades: how long a speed lasts, what the screen shows while a window fades
// in or out with a compositing manager, a cut without one, a window slow to
// paint fading in from the start, a window that never hears it is exposed
// fading in all the same, fade-out waiting without taking user input, and a
// new fade going on from where the running one stands.

#include "desktop/Fade.h"

#include "ColourWindow.h"
#include "support/desktop_programs.h"
#include "support/display.h"
#include "support/xinput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

struct SecondsCase {
    int speed;
    double seconds;
};

TEST(FadeSecondsTest, ZeroAndBelowAreACutThenAFifthOfASecondPerStepUpToTwo)
{
    for (const SecondsCase& c : {SecondsCase{INT_MIN, 0}, SecondsCase{-1, 0}, SecondsCase{0, 0},
                                 SecondsCase{1, 0.2}, SecondsCase{5, 1.0}, SecondsCase{10, 2.0},
                                 SecondsCase{11, 2.0}, SecondsCase{INT_MAX, 2.0}}) {
        EXPECT_DOUBLE_EQ(desktop::fadeSeconds(c.speed), c.seconds) << "speed " << c.speed;
    }
}

const QRect fadeArea{200, 200, 160, 120};

bool isBlend(QRgb pixel)
{
    return qRed(pixel) > 8 && qRed(pixel) < 247;
}

// The faded window's state at each tick of a timer; timers also run inside
// fade-out's own wait.
class Sampler {
public:
    struct Sample {
        bool visible;
        double opacity;
        QRgb pixel;
    };

    explicit Sampler(QWidget& window, bool withScreen = false)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, &window, withScreen] {
            m_samples.push_back({window.isVisible(), window.windowOpacity(),
                                 withScreen ? ColourWindow::colourAt(fadeArea.center()) : 0});
        });
        m_timer.start(5);
    }

    // Stops sampling and hands over what was seen.
    std::vector<Sample> take()
    {
        m_timer.stop();
        return std::move(m_samples);
    }

private:
    QTimer m_timer;
    std::vector<Sample> m_samples;
};

bool risesSteadily(const std::vector<Sampler::Sample>& samples)
{
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i].opacity < samples[i - 1].opacity)
            return false;
    return true;
}

bool fallsSteadily(const std::vector<Sampler::Sample>& samples)
{
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i].opacity > samples[i - 1].opacity)
            return false;
    return true;
}

// A white window that fades over a black one.
class FadeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(beneath.showOnScreen()); }

    bool screenShows(QColor colour) const
    {
        return waitFor([&] { return ColourWindow::colourAt(fadeArea.center()) == colour.rgb(); });
    }

    ColourWindow beneath{Qt::black, fadeArea};
    ColourWindow white{Qt::white, fadeArea};
};

struct CutCase {
    const char* name;
    bool compositor;
    bool show;
    double seconds;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class FadeCutTest : public FadeTest, public testing::WithParamInterface<CutCase> {};

// Without a compositing manager nothing can blend, and a fade in no time is
// none: either is a cut that ends where the fade would, without waiting.
TEST_P(FadeCutTest, EndsAtOnceWhereAFadeWouldEnd)
{
    const CutCase& c = GetParam();
    RunningCompositor compositor;
    if (c.compositor) {
        ASSERT_TRUE(compositor.start());
    } else {
        ASSERT_FALSE(desktop::canFade());
    }
    if (!c.show) {
        ASSERT_TRUE(white.showOnScreen());
    }
    // As a fade that was cut short leaves it.
    white.setWindowOpacity(0.5);
    Sampler sampler(white);

    if (c.show)
        desktop::fadeIn(&white, c.seconds);
    else
        desktop::fadeOut(&white, c.seconds);

    EXPECT_TRUE(sampler.take().empty()) << "the call waited in an event loop";
    EXPECT_EQ(white.isVisible(), c.show);
    EXPECT_EQ(white.windowOpacity(), 1.0);
    EXPECT_TRUE(screenShows(c.show ? Qt::white : Qt::black));
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeCutTest,
                         testing::Values(CutCase{"InWithoutCompositor", false, true, 2.0},
                                         CutCase{"OutWithoutCompositor", false, false, 2.0},
                                         CutCase{"InInNoTime", true, true, 0},
                                         CutCase{"OutInNoTime", true, false, 0}),
                         [](const testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

class CompositedFadeTest : public FadeTest {
protected:
    void SetUp() override
    {
        FadeTest::SetUp();
        ASSERT_TRUE(compositor.start());
    }

    void TearDown() override { compositor.stop(); }

    // Shows the white window at full opacity.
    void showWhite()
    {
        desktop::fadeIn(&white, 0);
        ASSERT_TRUE(screenShows(Qt::white));
    }

    // Starts a slow fade-in and waits until it is a good part of the way.
    double fadeInPartway()
    {
        desktop::fadeIn(&white, 2.0);
        EXPECT_TRUE(waitFor([&] { return white.windowOpacity() >= 0.25; }));
        return white.windowOpacity();
    }

    RunningCompositor compositor;
};

TEST_F(CompositedFadeTest, FadeInReturnsAtOnceBlendsAndEndsFullyShown)
{
    desktop::fadeIn(&white, 2.0);

    EXPECT_TRUE(white.isVisible());
    EXPECT_LT(white.windowOpacity(), 0.5) << "the fade runs on after the call";
    QRgb seen = 0;
    EXPECT_TRUE(waitFor([&] { return isBlend(seen = ColourWindow::colourAt(fadeArea.center())); }))
        << "no grey between black and white, last seen " << std::hex << seen;
    EXPECT_TRUE(waitFor([&] { return white.windowOpacity() == 1.0; }));
    EXPECT_TRUE(screenShows(Qt::white));
}

// A white window whose first paint takes a good part of a fade, as a
// full-screen picture read from its file does.
class SlowFirstPaintWindow : public ColourWindow {
public:
    using ColourWindow::ColourWindow;

    // Milliseconds since the first paint ended; -1 before.
    qint64 sinceFirstPaint() const { return m_painted.isValid() ? m_painted.elapsed() : -1; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (m_painted.isValid()) {
            ColourWindow::paintEvent(event);
            return;
        }
        QThread::msleep(500);
        ColourWindow::paintEvent(event);
        m_painted.start();
    }

private:
    QElapsedTimer m_painted;
};

// The fade's clock starts once the window is on the screen: it first shows
// faint, not part way faded in, however long its first paint takes. However
// late the compositor draws or a sample comes, the screen shows no more of
// the window than a fade begun after the first paint has reached. The window
// is red, unlike anything else a compositor may draw there (xcompmgr fills
// the root grey while it has yet to draw a window).
TEST_F(CompositedFadeTest, FadeInOfAWindowSlowToPaintStartsFaint)
{
    constexpr double seconds = 1.0;
    SlowFirstPaintWindow slow(Qt::red, fadeArea);
    struct Seen {
        QRgb pixel;
        qint64 sinceFirstPaint;
    };
    std::vector<Seen> seen;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const QRgb pixel = ColourWindow::colourAt(fadeArea.center());
        seen.push_back({pixel, slow.sinceFirstPaint()});
    });
    sampler.start(5);

    desktop::fadeIn(&slow, seconds);

    EXPECT_TRUE(waitFor([&] { return slow.windowOpacity() == 1.0; }));
    sampler.stop();
    const auto shows = [](const Seen& s) { return qRed(s.pixel) > 8 && qGreen(s.pixel) < 8 && qBlue(s.pixel) < 8; };
    const auto beyondTheFade = [&](const Seen& s) {
        return shows(s) &&
               (s.sinceFirstPaint < 0 || qRed(s.pixel) > 255 * s.sinceFirstPaint / (seconds * 1000) + 16);
    };
    ASSERT_TRUE(std::any_of(seen.begin(), seen.end(), shows)) << "the window never showed";
    const auto ahead = std::find_if(seen.begin(), seen.end(), beyondTheFade);
    EXPECT_TRUE(ahead == seen.end()) << "the window showed at " << qRed(ahead->pixel) * 100 / 255 << "% "
                                     << ahead->sinceFirstPaint << " ms after its first paint";
}

// Swallows the Expose events of one window before anything else sees them,
// as when a window shown again never hears that it is on the screen.
class ExposeSwallower : public QObject {
public:
    explicit ExposeSwallower(const QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
    ~ExposeSwallower() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::Expose && watched == m_window.windowHandle();
    }

private:
    const QWidget& m_window;
};

// A fade in never waits for good on an event that may not come.
TEST_F(CompositedFadeTest, FadeInEndsFullyShownWithoutAnExpose)
{
    white.winId();
    const ExposeSwallower swallower(white);

    desktop::fadeIn(&white, 0.5);

    EXPECT_TRUE(waitFor([&] { return white.windowOpacity() == 1.0; }));
}

TEST_F(CompositedFadeTest, FadeOutWaitsVisiblyFadingThenHides)
{
    showWhite();
    Sampler sampler(white, true);

    desktop::fadeOut(&white, 1.0);

    const std::vector<Sampler::Sample> samples = sampler.take();
    EXPECT_FALSE(white.isVisible());
    EXPECT_EQ(white.windowOpacity(), 1.0) << "the next show would be invisible";
    ASSERT_FALSE(samples.empty()) << "the call did not wait";
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](const auto& s) { return s.visible; }));
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(),
                            [](const auto& s) { return s.opacity > 0 && s.opacity < 1; }));
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](const auto& s) { return isBlend(s.pixel); }))
        << "the screen never showed the window half faded";
    EXPECT_TRUE(fallsSteadily(samples));
    EXPECT_TRUE(screenShows(Qt::black));
}

// A click that arrives while a window fades out is held back, not dropped:
// the button reacts once the fade is over.
TEST_F(CompositedFadeTest, ClickDuringFadeOutIsHandledAfterIt)
{
    QPushButton button(QStringLiteral("Press"));
    button.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    button.setGeometry(600, 500, 120, 40);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    ASSERT_TRUE(waitFor([&] { return button.windowHandle() && button.windowHandle()->isExposed(); }));
    showWhite();

    // Clicked from inside the fade's own wait, which runs timers: xdotool
    // returns once the server has the click, however slow it is to start.
    bool clickedWhileFading = false;
    QTimer::singleShot(0, [&] { clickedWhileFading = white.isVisible() && clickAt(&button); });

    desktop::fadeOut(&white, 2.0);

    ASSERT_TRUE(clickedWhileFading) << "the click did not reach the server during the fade";
    EXPECT_EQ(clicks, 0) << "the click was handled inside the fade";
    EXPECT_TRUE(waitFor([&] { return clicks == 1; })) << "the click was lost";
}

TEST_F(CompositedFadeTest, FadeInDuringAFadeInGoesOnFromWhereItStands)
{
    const double reached = fadeInPartway();
    Sampler sampler(white);

    desktop::fadeIn(&white, 2.0);

    EXPECT_GE(white.windowOpacity(), reached);
    EXPECT_TRUE(waitFor([&] { return white.windowOpacity() == 1.0; }));
    const std::vector<Sampler::Sample> samples = sampler.take();
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [&](const auto& s) { return s.opacity >= reached; }));
    EXPECT_TRUE(risesSteadily(samples));
}

TEST_F(CompositedFadeTest, FadeOutDuringAFadeInStartsFromWhereItStands)
{
    const double reached = fadeInPartway();
    Sampler sampler(white);

    desktop::fadeOut(&white, 2.0);

    const std::vector<Sampler::Sample> samples = sampler.take();
    EXPECT_FALSE(white.isVisible());
    ASSERT_FALSE(samples.empty());
    // One step of the fade-in may land between taking the opacity and the call.
    EXPECT_LE(samples.front().opacity, reached + 0.05);
    EXPECT_TRUE(fallsSteadily(samples));
}

}  // namespace
