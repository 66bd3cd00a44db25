#pragma once

#include <QImage>
#include <QRect>

namespace desktop::qt {

// A rectangle of the desktop (global coordinates) taken through
// QScreen::grabWindow, screen by screen, as QImage::Format_RGB32. Parts that no
// screen shows are black. A null image when the rectangle meets no screen or
// a screen gives no picture.
QImage grabScreens(const QRect& globalRect);

}  // namespace desktop::qt
