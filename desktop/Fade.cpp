#include "Fade.h"

#include "Compositor.h"
#include "DevicePixels.h"
#include "WindowSystem.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace desktop {
namespace {

constexpr double kSecondsPerSpeedStep = 0.2;
constexpr double kLongestFade = 2.0;
constexpr int kFrameMs = 16;
// How long a fade in waits at most for the shown window's first frame.
constexpr int kFirstFrameBoundMs = 50;

// Steps one window's opacity towards a target. One per window, so that a new
// fade takes over from the one that is running.
class Fader : public QObject {
public:
    explicit Fader(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("desktop-fader"));
        m_timer.setInterval(kFrameMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Fader::step);
        m_frameBound.setSingleShot(true);
        m_frameBound.setInterval(kFirstFrameBoundMs);
        connect(&m_frameBound, &QTimer::timeout, this, &Fader::startWaitingFade);
    }

    static Fader* of(QWidget* window)
    {
        if (auto* existing = window->findChild<Fader*>(QStringLiteral("desktop-fader"), Qt::FindDirectChildrenOnly))
            return existing;
        return new Fader(window);
    }

    // Runs from the current opacity to target over the time a full fade takes.
    void start(double target, double seconds)
    {
        stopWaitingForFrame();
        m_from = m_window->windowOpacity();
        m_target = target;
        m_duration = seconds * std::abs(m_target - m_from) * 1000.0;
        m_clock.start();
        m_timer.start();
        step();
    }

    // As start, once the window just shown is on the screen. Making and
    // painting a window can take a good part of a fade (a full-screen picture
    // read from its file); a clock that ran meanwhile would show the window
    // first part faded in. A window shown again may never hear that it is
    // exposed, so the fade starts after a short while at the latest.
    void startOnFirstFrame(double target, double seconds)
    {
        QWindow* handle = m_window->windowHandle();
        if (!handle || handle->isExposed()) {
            start(target, seconds);
            return;
        }
        stopWaitingForFrame();
        m_target = target;
        m_pendingSeconds = seconds;
        m_waitingForFrame = true;
        m_watched = handle;
        handle->installEventFilter(this);
        m_frameBound.start();
    }

    bool running() const { return m_timer.isActive() || m_waitingForFrame; }
    double target() const { return m_target; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == QEvent::Expose && m_watched->isExposed()) {
            m_watched->removeEventFilter(this);
            m_watched = nullptr;
            // Once Qt has painted the exposed window, which it does on this event.
            QMetaObject::invokeMethod(this, &Fader::startWaitingFade, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Unless another fade took over meanwhile.
    void startWaitingFade()
    {
        if (m_waitingForFrame)
            start(m_target, m_pendingSeconds);
    }

    void stopWaitingForFrame()
    {
        if (m_watched)
            m_watched->removeEventFilter(this);
        m_watched = nullptr;
        m_waitingForFrame = false;
        m_frameBound.stop();
    }

    // Each step sets the opacity the fade will have reached when the screen
    // next shows it, a frame from now, so the first step already moves; and
    // sends it at once, so the steps reach the screen as evenly as they are
    // made.
    void step()
    {
        const double progress = m_duration <= 0 ? 1.0 : std::min(1.0, (m_clock.elapsed() + kFrameMs) / m_duration);
        m_window->setWindowOpacity(m_from + (m_target - m_from) * progress);
        windowSystem().flush();
        if (progress >= 1.0)
            m_timer.stop();
    }

    QWidget* m_window;
    QTimer m_timer;
    QTimer m_frameBound;
    QElapsedTimer m_clock;
    double m_from = 1.0;
    double m_target = 1.0;
    double m_duration = 0;
    bool m_waitingForFrame = false;
    QPointer<QWindow> m_watched;
    double m_pendingSeconds = 0;
};

// Shows the window above all others. The window system puts a hidden window
// on the screen first; Qt's own show follows and waits on the server, as do
// the repaints of whatever else the caller changes, after the audience
// already sees the window.
void showOnTop(QWidget* window)
{
    if (!window->isVisible() && window->testAttribute(Qt::WA_WState_Created)) {
        if (QWindow* handle = window->windowHandle())
            windowSystem().mapAbove(*handle, toDevicePixels(window->geometry()));
    }
    window->show();
    window->raise();
}

}  // namespace

double fadeSeconds(int speed)
{
    if (speed <= 0)
        return 0;
    return std::min(kLongestFade, speed * kSecondsPerSpeedStep);
}

bool canFade() { return compositorRunning(); }

void fadeIn(QWidget* window, double seconds)
{
    Fader* fader = Fader::of(window);
    if (seconds <= 0 || !canFade()) {
        fader->start(1.0, 0);
        showOnTop(window);
        return;
    }
    if (window->isVisible()) {
        window->raise();
        fader->start(1.0, seconds);
        return;
    }
    window->setWindowOpacity(0.0);
    showOnTop(window);
    fader->startOnFirstFrame(1.0, seconds);
}

void fadeOut(QWidget* window, double seconds)
{
    Fader* fader = Fader::of(window);
    if (seconds > 0 && canFade() && window->isVisible()) {
        fader->start(0.0, seconds);
        QPointer<QWidget> guard(window);
        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
            if (!guard || !fader->running() || fader->target() != 0.0)
                wait.quit();
        });
        poll.start(kFrameMs);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        // A fade in that took over while this one ran keeps the window shown.
        if (!guard || fader->target() != 0.0)
            return;
    }
    window->hide();
    fader->start(1.0, 0);
}

}  // namespace desktop
