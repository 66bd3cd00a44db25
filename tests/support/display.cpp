/*
 * Drives the test server's two dummy outputs through xrandr and watches Qt's screens follow.
 * setMonitorLayout adds the needed modes, runs xrandr to completion and waits until monitorsAre
 * sees the layout among Qt's screens. requestMonitorLayout instead starts xrandr detached and
 * leaves the wait to waitForMonitorLayout. waitFor is the shared polling loop these waits rest on.
 * Every comparison is in device pixels, so the same layout also matches on a scaled desktop.
 */
#include "support/display.h"

#include "desktop/DevicePixels.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Timeouts are in milliseconds; conditionPollMs is how often waitFor re-checks its condition.
constexpr int layoutChangeTimeoutMs = 10000;
constexpr int xrandrTimeoutMs = 10000;
constexpr int conditionPollMs = 10;

bool runXrandr(const QStringList& arguments)
{
    QProcess xrandr;
    // Sends xrandr's messages to the test's own output, so a refusal shows up in the log.
    xrandr.setProcessChannelMode(QProcess::ForwardedChannels);
    xrandr.start(QStringLiteral("xrandr"), arguments);
    // A hung xrandr is killed and reaped before the failure is recorded, so no process outlives
    // the call.
    if (!xrandr.waitForFinished(xrandrTimeoutMs)) {
        xrandr.kill();
        xrandr.waitForFinished();
        ADD_FAILURE() << "xrandr " << arguments.join(' ').toStdString()
                      << " did not finish: " << xrandr.errorString().toStdString();
        return false;
    }
    // A crash counts as a failure, as does a non-zero exit code.
    if (xrandr.exitStatus() != QProcess::NormalExit || xrandr.exitCode() != 0) {
        ADD_FAILURE() << "xrandr " << arguments.join(' ').toStdString() << " failed with exit code "
                      << xrandr.exitCode();
        return false;
    }
    return true;
}

// Qt reports logical geometry; converting it back to device pixels lets layouts be compared as X11
// measures them.
QRect devicePixelsOf(const QScreen* screen) { return desktop::toDevicePixels(screen->geometry()); }

// For example, QSize(1280, 800) becomes "1280x800", the xrandr mode name.
QString modeName(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

std::string describeScreens()
{
    std::string text;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        text += " [" + screen->name().toStdString() + " " + std::to_string(g.x()) + "," +
                std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
                std::to_string(g.height()) + "]";
    }
    // " none" keeps failure messages readable when Qt has no screens at all.
    return text.empty() ? " none" : text;
}

// Adding a mode again is harmless; it makes a fresh server usable.
bool addModes(const MonitorLayout& layout)
{
    // The secondary mode is added only when the layout uses DUMMY1.
    return runXrandr({"--addmode", "DUMMY0", modeName(layout.primary)}) &&
           (layout.secondary.isEmpty() || runXrandr({"--addmode", "DUMMY1", modeName(layout.secondary)}));
}

QStringList layoutArguments(const MonitorLayout& layout)
{
    // With the default layout this yields --output DUMMY0 --mode 1280x800 --pos 0x0 --output
    // DUMMY1 --mode 1920x1080 --pos 1280x0.
    QStringList arguments{"--output", "DUMMY0", "--mode", modeName(layout.primary), "--pos", "0x0", "--output", "DUMMY1"};
    // An empty secondary size turns DUMMY1 off instead.
    if (layout.secondary.isEmpty())
        return arguments << "--off";
    return arguments << "--mode" << modeName(layout.secondary) << "--pos"
                     << QStringLiteral("%1x0").arg(layout.primary.width());
}

MonitorLayout usualLayout(bool secondaryOn)
{
    MonitorLayout layout;
    // Starts from the struct's defaults (1280x800 and 1920x1080) and only empties the secondary
    // size.
    if (!secondaryOn)
        layout.secondary = QSize();
    return layout;
}

} // namespace

bool monitorsAre(const MonitorLayout& layout)
{
    // With the defaults the expected rectangles are 0,0 1280x800 and 1280,0 1920x1080.
    std::vector<QRect> expected{QRect(QPoint(0, 0), layout.primary)};
    if (!layout.secondary.isEmpty())
        expected.emplace_back(QPoint(layout.primary.width(), 0), layout.secondary);

    const QList<QScreen*> screens = QGuiApplication::screens();
    // The count is checked first, so an extra screen fails even when every expected one exists;
    // the any_of below then lets the screens come in any order.
    if (screens.size() != static_cast<qsizetype>(expected.size()))
        return false;
    if (devicePixelsOf(QGuiApplication::primaryScreen()) != expected.front())
        return false;
    return std::all_of(expected.begin(), expected.end(), [&](const QRect& rect) {
        return std::any_of(screens.begin(), screens.end(),
                           [&](const QScreen* screen) { return devicePixelsOf(screen) == rect; });
    });
}

bool requestMonitorLayout(const MonitorLayout& layout)
{
    if (!addModes(layout))
        return false;
    const QStringList arguments = layoutArguments(layout);
    // Detached, so this returns while xrandr still works; the modes were added synchronously
    // above, so the detached call finds them.
    if (!QProcess::startDetached(QStringLiteral("xrandr"), arguments)) {
        ADD_FAILURE() << "xrandr " << arguments.join(' ').toStdString() << " did not start";
        return false;
    }
    return true;
}

bool waitForMonitorLayout(const MonitorLayout& layout)
{
    if (!waitFor([&] { return monitorsAre(layout); }, layoutChangeTimeoutMs)) {
        ADD_FAILURE() << "Qt did not show the monitors " << modeName(layout.primary).toStdString() << " + "
                      << (layout.secondary.isEmpty() ? "off" : modeName(layout.secondary).toStdString())
                      << " within " << layoutChangeTimeoutMs << " ms; screens:" << describeScreens();
        return false;
    }
    return true;
}

bool setMonitorLayout(const MonitorLayout& layout)
{
    // A layout that already matches skips xrandr entirely, so repeated calls cost nothing.
    if (monitorsAre(layout))
        return true;
    return addModes(layout) && runXrandr(layoutArguments(layout)) && waitForMonitorLayout(layout);
}

bool setSecondaryMonitor(bool on) { return setMonitorLayout(usualLayout(on)); }

bool screensMatch(bool secondaryOn) { return monitorsAre(usualLayout(secondaryOn)); }

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    // Checked once before any event processing, so a condition that already holds returns without
    // running the loop.
    if (condition())
        return true;

    // A nested loop rather than processEvents(): it sleeps until an event or
    // the next poll, and it runs deferred deletes.
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer poll;
    bool met = false;
    // The deadline is tested only at each poll, so the wait can overrun timeoutMs by up to one
    // poll interval plus the event being handled.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        met = condition();
        if (met || deadline.hasExpired())
            loop.quit();
    });
    poll.start(conditionPollMs);
    loop.exec();
    // An event handled here may open a modal dialog whose own loop outlasts
    // the deadline; what counts is the condition once this loop is back.
    return met || condition();
}

QImage grabScreenRect(QRect global)
{
    // screenAt picks the screen under the top-left corner; the contains check then refuses a rect
    // that spills onto another screen or off every screen.
    QScreen* screen = QGuiApplication::screenAt(global.topLeft());
    if (screen == nullptr || !screen->geometry().contains(global)) {
        ADD_FAILURE() << "rect " << global.x() << "," << global.y() << " " << global.width() << "x"
                      << global.height() << " does not lie on one screen; screens:"
                      << describeScreens();
        return {};
    }
    // grabWindow with window 0 takes coordinates relative to the screen; for example, 1580,500 on
    // the secondary screen at 1280,0 becomes 300,500.
    const QRect local = global.translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
}
