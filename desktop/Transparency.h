#pragma once

class QWidget;

namespace desktop {

// Gives the window a transparent background: only what it paints shows (clear
// its area first, see ShapedImage.h). Best called before the window is first
// shown; a window that already has its native window gets a new one, with an
// alpha channel, and keeps its place and visibility.
// True when the transparency can show: a compositing manager blends the window
// with what lies beneath, or window shapes (QWidget::setMask) cut it out.
// Throws fw::NilObjectException for no window.
bool makeTransparent(QWidget* window);

}  // namespace desktop
