/*
 * Keeps pads above the output windows they overlap by raising them one at a time. Both entry
 * points first check the given window's role and visibility. They then test its geometry against
 * every top-level widget and flush after each raise.
 */
#include "PadsAboveOutput.h"

#include "WindowSystem.h"
#include "framework/Window.h"

#include <QApplication>
#include <QWidget>

namespace desktop {
namespace {

// The pads: floating windows the presenter moves by their body.
bool isShownPad(const QWidget& widget)
{
    // Any fw::Window that is shown and moved by its body counts as a pad.
    const auto* window = dynamic_cast<const fw::Window*>(&widget);
    return window && window->isVisible() && window->movedByItsBody();
}

// The output windows: floating windows with neither frame nor title bar.
bool isShownOutputWindow(const QWidget& widget)
{
    const Qt::WindowFlags flags = widget.windowFlags();
    // Both the frameless and the window-manager-bypassing flags are needed, so a plain floating
    // fw::Window does not qualify.
    return dynamic_cast<const fw::Window*>(&widget) && widget.isVisible() &&
           flags.testFlag(Qt::FramelessWindowHint) && flags.testFlag(Qt::BypassWindowManagerHint);
}

void raiseNow(QWidget& pad)
{
    pad.raise();
    // Each raise is flushed at once rather than left to batch with later requests.
    windowSystem().flush();
}

}  // namespace

void raisePadsAbove(const QWidget& output)
{
    if (!isShownOutputWindow(output))
        return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Geometry is compared in Qt's logical global pixels. A pad that touches no part of the
        // output keeps its stacking.
        if (isShownPad(*widget) && widget->geometry().intersects(output.geometry()))
            raiseNow(*widget);
    }
}

void raiseAboveOutputWindows(QWidget& pad)
{
    if (!isShownPad(pad))
        return;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (isShownOutputWindow(*widget) && widget->geometry().intersects(pad.geometry())) {
            // One overlap is enough: the pad is raised once and the search stops.
            raiseNow(pad);
            return;
        }
    }
}

}  // namespace desktop
