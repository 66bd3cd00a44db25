/*
 * Computes the output rectangle afresh from the current screens on each call.
 */
#include "OutputArea.h"

#include "Globals.h"
#include "framework/Screens.h"

QRect singleScreenOutputRect()
{
    const fw::ScreenInfo main = fw::Screen(0);
    const int width = Globals::HDmode ? 427 : 320;
    const int rightInset = Globals::HDmode ? 431 : 324;
    // For example, with a main screen 1440 wide in 4:3, the left edge is 1440 − 324 = 1116 and the
    // right edge is 1436.
    return {main.Width - rightInset, main.Top + 26, width, 240};
}

QRect outputRect()
{
    if (fw::ScreenCount() > 1) {
        const fw::ScreenInfo output = fw::Screen(1);
        return {output.Left, output.Top, output.Width, output.Height};
    }
    return singleScreenOutputRect();
}
