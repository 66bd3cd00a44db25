/*
 * Moves a stored small-pad corner that leaves the current artwork wholly off every screen to the
 * main screen's width and height less the pad's. Any overlap with a screen, or missing artwork,
 * leaves the corner as it is.
 */
#include "OffScreenPosition.h"

#include "Globals.h"
#include "Pad.h"
#include "framework/Screens.h"

#include <QRect>

namespace {

bool onSomeScreen(const QRect& area)
{
    // With no screens the loop never runs, and the pad counts as off screen.
    for (int i = 0; i < fw::ScreenCount(); ++i) {
        const fw::ScreenInfo screen = fw::Screen(i);
        if (area.intersects(QRect(screen.Left, screen.Top, screen.Width, screen.Height)))
            return true;
    }
    return false;
}

}  // namespace

void bringBackOffScreenPad()
{
    const fw::PicturePtr artwork = Pad::fillForMode();
    if (!artwork)
        return;
    const QSize size(artwork->Width(), artwork->Height());
    if (onSomeScreen(QRect(QPoint(Globals::PadLeft, Globals::PadTop), size)))
        return;
    const fw::ScreenInfo main = fw::Screen(0);
    Globals::PadLeft = main.Width - size.width();
    Globals::PadTop = main.Height - size.height();
}
