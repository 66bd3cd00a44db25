#pragma once

#include "framework/Picture.h"

#include <QImage>
#include <QRect>

class QWidget;

namespace desktop {

// Gives the window `picture`, stretched over its whole size, as a background
// the window system keeps and paints itself: showing the window, or
// uncovering it, then shows the picture at once, before the window's own
// paint catches up. A null picture is black. A picture the window system
// does not hold yet is sent only with `send`. False where the window system
// does not hold the picture; the window's own paint then shows it, as ever.
// The window must be out of the window manager's hands (no frame).
bool setWindowBackground(QWidget& window, const QImage& picture, bool send);

// Makes `globalRect` of the desktop, as it is now, the window's background,
// copied on the window system's side with no read of the pixels in the way;
// the window covers just that rectangle. Showing or uncovering the window
// then shows the still at once. False, and the window left as it was, where
// the window system cannot.
bool freezeIntoBackground(QWidget& window, const QRect& globalRect);

// The still the last freezeIntoBackground() made, read now as captureRect()
// gives a picture; setWindowBackground() with it finds it held. Nil when none
// is waiting or it cannot be read.
fw::PicturePtr takeFrozenBackground();

}  // namespace desktop
