/*
 * Places a pad at the recorded small-pad corner within the main screen's right and bottom edges,
 * and lays both output windows over the output rectangle with buffer 0 recorded as current.
 */
#include "PadPlacement.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "OutputArea.h"
#include "framework/Screens.h"

QPoint moveOffset(bool hdMode) { return hdMode ? QPoint(150, 88) : largePadOffset; }

void placePad(fw::Window& pad, QPoint offset, QSize size, int highestTop)
{
    const fw::ScreenInfo main = fw::Screen(0);
    const int rightmost = main.Width - size.width();
    const int left = Globals::PadLeft - offset.x();
    // The left edge is limited only on the right; a left of any size below rightmost is kept, even
    // a negative one.
    pad.setLeft(left <= rightmost ? left : rightmost);

    const int lowest = main.Height - size.height();
    const int top = Globals::PadTop - offset.y();
    // With a 1080-high screen and a 300-high pad, lowest is 780; a top of 900, or a top of 10
    // under a highestTop of 26, both become 780.
    pad.setTop(top >= highestTop && top <= lowest ? top : lowest);
}

void placeOutputWindows()
{
    const QRect area = outputRect();
    if (fw::ScreenCount() <= 1) {
        Globals::SetBuffer(1, false, 0);
        fw::instance<Buffer1>()->placeOver(area);
        fw::instance<Buffer2>()->placeOver(area);
        Globals::SetBuffer(2, false, 0);
    } else {
        fw::instance<Buffer1>()->placeOver(area);
        Globals::SetBuffer(1, false, 0);
        fw::instance<Buffer2>()->placeOver(area);
        Globals::SetBuffer(2, false, 0);
    }
    Globals::CurrentBuffer = 0;
}
