#include "xinput.h"

#include "support/display.h"

#include "desktop/DevicePixels.h"

#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {
constexpr int xdotoolTimeoutMs = 10000;
constexpr int dragSteps = 8;

// xdotool places the pointer in device pixels; on a scaled desktop Qt's
// global positions are logical.
QPoint globalOf(QWidget* widget, QPoint local)
{
    return desktop::toDevicePixels(QRect(widget->mapToGlobal(local), QSize(1, 1))).topLeft();
}

// No --sync: it waits for the pointer to move, forever when it is already
// there. XTEST events are handled in order, so a click that follows a move
// lands where the move went.
QStringList moveTo(QPoint global) { return {"mousemove", QString::number(global.x()), QString::number(global.y())}; }

}  // namespace

bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(xdotoolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString() << " failed";
        return false;
    }
    return true;
}

bool showOnScreen(QWidget* widget)
{
    QWidget* top = widget->window();
    top->show();
    top->raise();
    top->activateWindow();
    const bool ready = waitFor([top] {
        return top->windowHandle() && top->windowHandle()->isExposed() && top->isActiveWindow();
    });
    if (!ready)
        ADD_FAILURE() << "window did not come on screen with the focus";
    return ready;
}

bool clickAt(QWidget* widget, QPoint local)
{
    QStringList arguments = moveTo(globalOf(widget, local));
    arguments << "click" << "1";
    return xdotool(arguments);
}

bool clickAt(QWidget* widget) { return clickAt(widget, widget->rect().center()); }

bool dragFromTo(QWidget* widget, QPoint from, QPoint to, const std::function<void()>& afterEachStep)
{
    return dragGlobal(globalOf(widget, from), globalOf(widget, to), afterEachStep);
}

bool dragGlobal(QPoint from, QPoint to, const std::function<void()>& afterEachStep)
{
    QStringList press = moveTo(from);
    press << "mousedown" << "1";
    if (!xdotool(press))
        return false;
    for (int step = 1; step <= dragSteps; ++step) {
        if (!xdotool(moveTo(from + (to - from) * step / dragSteps)))
            return false;
        if (afterEachStep)
            afterEachStep();
    }
    return xdotool({"mouseup", "1"});
}

bool typeText(const QString& text) { return xdotool({"type", "--delay", "5", text}); }
