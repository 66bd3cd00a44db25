#pragma once

#include "framework/Picture.h"

// The program icon for the preferences and About windows: a new 128x128
// picture with CorvaneIconFill drawn into it and CorvaneIconMask drawn into
// its mask, so the window's background shows around the icon's outline.
// Nil when the fill picture is missing; without the mask picture the icon is
// a plain square. Either way the window that shows it still opens.
fw::PicturePtr IconPicture();
