#pragma once

#include "framework/Picture.h"

namespace desktop {

// A new picture of the whole of a display as it looks now, at the display's own
// size in device pixels (twice its size in Qt's pixels on a desktop scaled
// 2x). Displays are numbered as the framework's Screen(index): 0 is the main
// screen, the others follow from left to right. Nil when there is no such
// display or no picture can be taken.
fw::PicturePtr captureDisplay(int index);

// A new picture of a rectangle of the desktop in global pixels, with the windows
// that lie on it, at the screen's full resolution. Parts of the rectangle that
// no screen shows are black. Nil when the rectangle is empty, meets no screen,
// or no picture can be taken.
fw::PicturePtr captureRect(int left, int top, int width, int height);

}  // namespace desktop
