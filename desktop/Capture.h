#pragma once

#include "PreviewSurface.h"
#include "framework/Picture.h"

#include <QSize>

namespace desktop {

// A new picture of the whole of a display as it looks now, at the display's own
// size in device pixels (twice its size in Qt's pixels on a desktop scaled
// 2x). Displays are numbered as the framework's Screen(index): 0 is the main
// screen, the others follow from left to right. Nil when there is no such
// display or no picture can be taken.
//
// With a non-empty `scaledTo` each function gives its picture at that size, the
// whole area stretched over it. A preview needs no more, and the X11 path
// then scales straight from the server's pixels without copying the frame.
fw::PicturePtr captureDisplay(int index, const QSize& scaledTo = {});

// A new picture of a rectangle of the desktop in global pixels, with the windows
// that lie on it, at the screen's full resolution. Parts of the rectangle that
// no screen shows are black. Nil when the rectangle is empty, meets no screen,
// or no picture can be taken.
//
// With `showOn` as well, the picture is on show there at once where the
// window system can put it there itself (`showOn->isShowing()`); elsewhere
// the surface is hidden and its widget must paint the picture.
fw::PicturePtr captureRect(int left, int top, int width, int height, const QSize& scaledTo = {},
                           PreviewSurface* showOn = nullptr);

}  // namespace desktop
