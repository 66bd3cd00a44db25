#include "PadPlacement.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "OutputArea.h"
#include "framework/Screens.h"
#include "framework/controls/Canvas.h"

namespace {

void coverRectangle(fw::Window& window, fw::Canvas& canvas, const QRect& rect)
{
    window.setLeft(rect.left());
    window.setTop(rect.top());
    window.setWidth(rect.width());
    window.setHeight(rect.height());
    canvas.setWidth(rect.width());
}

}  // namespace

QPoint moveOffset(bool hdMode) { return hdMode ? QPoint(150, 88) : largePadOffset; }

void placePad(fw::Window& pad, QPoint offset, QSize size, int highestTop)
{
    const fw::ScreenInfo main = fw::Screen(0);
    const int rightmost = main.Width - size.width();
    const int left = Globals::PadLeft - offset.x();
    pad.setLeft(left <= rightmost ? left : rightmost);

    const int lowest = main.Height - size.height();
    const int top = Globals::PadTop - offset.y();
    pad.setTop(top >= highestTop && top <= lowest ? top : lowest);
}

void placeOutputWindows()
{
    if (fw::ScreenCount() <= 1) {
        const QRect rect = singleScreenOutputRect();
        Globals::SetBuffer(1, false, 0);
        Buffer1* lower = fw::instance<Buffer1>();
        coverRectangle(*lower, *lower->Canvas1, rect);
        Buffer2* upper = fw::instance<Buffer2>();
        coverRectangle(*upper, *upper->canvas1, rect);
        Globals::SetBuffer(2, false, 0);
    } else {
        const fw::ScreenInfo output = fw::Screen(1);
        Buffer1* lower = fw::instance<Buffer1>();
        lower->setLeft(output.Left);
        lower->setTop(output.Top);
        Globals::SetBuffer(1, false, 0);
        Buffer2* upper = fw::instance<Buffer2>();
        upper->setLeft(output.Left);
        upper->setTop(output.Top);
        Globals::SetBuffer(2, false, 0);
    }
    Globals::CurrentBuffer = 0;
}
