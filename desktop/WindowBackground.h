#pragma once

#include <QImage>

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

}  // namespace desktop
