#include "support/display.h"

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

constexpr int layoutChangeTimeoutMs = 10000;
constexpr int xrandrTimeoutMs = 10000;
constexpr int conditionPollMs = 10;

bool runXrandr(const QStringList& arguments)
{
    QProcess xrandr;
    xrandr.setProcessChannelMode(QProcess::ForwardedChannels);
    xrandr.start(QStringLiteral("xrandr"), arguments);
    if (!xrandr.waitForFinished(xrandrTimeoutMs)) {
        xrandr.kill();
        xrandr.waitForFinished();
        ADD_FAILURE() << "xrandr " << arguments.join(' ').toStdString()
                      << " did not finish: " << xrandr.errorString().toStdString();
        return false;
    }
    if (xrandr.exitStatus() != QProcess::NormalExit || xrandr.exitCode() != 0) {
        ADD_FAILURE() << "xrandr " << arguments.join(' ').toStdString() << " failed with exit code "
                      << xrandr.exitCode();
        return false;
    }
    return true;
}

std::string describeScreens()
{
    std::string text;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        text += " [" + screen->name().toStdString() + " " + std::to_string(g.x()) + "," +
                std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
                std::to_string(g.height()) + "]";
    }
    return text.empty() ? " none" : text;
}

} // namespace

bool screensMatch(bool secondaryOn)
{
    std::vector<QRect> expected{primaryMonitorGeometry};
    if (secondaryOn)
        expected.push_back(secondaryMonitorGeometry);

    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != static_cast<qsizetype>(expected.size()))
        return false;
    if (QGuiApplication::primaryScreen()->geometry() != primaryMonitorGeometry)
        return false;
    return std::all_of(expected.begin(), expected.end(), [&](const QRect& rect) {
        return std::any_of(screens.begin(), screens.end(),
                           [&](const QScreen* screen) { return screen->geometry() == rect; });
    });
}

bool setSecondaryMonitor(bool on)
{
    if (screensMatch(on))
        return true;

    const QStringList arguments = on ? QStringList{"--output", "DUMMY0", "--mode", "1280x800",
                                                   "--pos", "0x0", "--output", "DUMMY1",
                                                   "--mode", "1920x1080", "--pos", "1280x0"}
                                     : QStringList{"--output", "DUMMY1", "--off"};
    // Adding the mode again is harmless; it makes a fresh server usable.
    if (on && !runXrandr({"--addmode", "DUMMY1", "1920x1080"}))
        return false;
    if (!runXrandr(arguments))
        return false;

    if (!waitFor([on] { return screensMatch(on); }, layoutChangeTimeoutMs)) {
        ADD_FAILURE() << "Qt did not show the secondary monitor " << (on ? "on" : "off")
                      << " within " << layoutChangeTimeoutMs << " ms; screens:" << describeScreens();
        return false;
    }
    return true;
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition())
        return true;

    // A nested loop rather than processEvents(): it sleeps until an event or
    // the next poll, and it runs deferred deletes.
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer poll;
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        met = condition();
        if (met || deadline.hasExpired())
            loop.quit();
    });
    poll.start(conditionPollMs);
    loop.exec();
    return met;
}

QImage grabScreenRect(QRect global)
{
    QScreen* screen = QGuiApplication::screenAt(global.topLeft());
    if (screen == nullptr || !screen->geometry().contains(global)) {
        ADD_FAILURE() << "rect " << global.x() << "," << global.y() << " " << global.width() << "x"
                      << global.height() << " does not lie on one screen; screens:"
                      << describeScreens();
        return {};
    }
    const QRect local = global.translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
}
