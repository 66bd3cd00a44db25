#pragma once

// The program's shared state at known values and its pads opened as
// start-up leaves them when the small pad is in use: the large pad hidden,
// its preview stopped. The output windows come with the pads.

#include "Globals.h"
#include "PictureResources.h"
#include "framework/controls/Timer.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"

inline Pad* openPadsAsAtStartUp()
{
    Globals::PadSize = 1;
    Globals::PadLeft = 600;
    Globals::PadTop = 300;
    Globals::LogoButtonText = "Logo";
    Globals::StillButtonText = "Still";
    Globals::LogoBkgnd = Black();
    Globals::StillBkgnd = Black();
    Globals::Buffer1Image = Black();
    Globals::Buffer2Image = Black();
    Pad* small = fw::instance<Pad>();
    BigPad* large = fw::instance<BigPad>();
    large->Timer1->setMode(fw::Timer::Off);
    large->Hide();
    return small;
}
