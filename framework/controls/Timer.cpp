/*
 * Wraps a QTimer whose timeout calls tick, which raises Action through dispatch. Mode chooses
 * between a single shot and repeating, and Period is the interval, one second at first.
 */
#include "Timer.h"

#include "framework/Dispatch.h"
#include "framework/Window.h"

#include <algorithm>

namespace fw {

Timer::Timer(int index) : Control(index)
{
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

void Timer::setMode(int mode)
{
    // Any value other than Single or Multiple means Off. Repeating the mode of a running timer
    // returns early, but a stopped timer restarts.
    const int next = (mode == Single || mode == Multiple) ? mode : Off;
    if (next == m_mode && m_timer.isActive())
        return;
    m_mode = next;
    if (m_mode == Off) {
        m_timer.stop();
        return;
    }
    m_timer.setSingleShot(m_mode == Single);
    m_timer.start();
}

void Timer::setPeriod(int milliseconds) { m_timer.setInterval(std::max(milliseconds, 0)); }

void Timer::identityChanged()
{
    setObjectName(Name());
    setProperty("index", Index());
    // The owner window, if there is one, becomes the timer's Qt parent.
    setParent(ownerWindow());
}

void Timer::tick()
{
    // Once its window is closed, the timer stops instead of raising Action.
    if (ownerWindow() && ownerWindow()->isClosed()) {
        setMode(Off);
        return;
    }
    // A single-shot QTimer has already stopped, so only Mode needs resetting.
    if (m_mode == Single)
        m_mode = Off;
    if (const auto handler = onAction)
        dispatch(handler);
}

}  // namespace fw
