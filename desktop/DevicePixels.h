#pragma once

#include <QRect>

#include <vector>

namespace desktop {

// Qt counts in logical pixels: on a desktop scaled by Xft.dpi or
// QT_SCALE_FACTOR a screen keeps its place (its top-left corner) but reports
// its size divided by its scale, and so do the windows on it. X11 (the root
// window, its captures, RandR, xdotool) counts device pixels.
struct ScreenScale {
    QRect logical;  // the screen's geometry as Qt reports it
    double ratio;   // its device pixel ratio
};

// The device pixels of a global rectangle given in logical pixels, by the
// scale of the screen that holds its top-left corner (else the first screen
// it meets, else the first screen). Place and size are rounded as Qt rounds
// a window's, so the result covers what a window of that geometry covers.
QRect toDevicePixels(const QRect& global, const std::vector<ScreenScale>& screens);

// The same with the application's screens as they are now; unchanged without
// an application.
QRect toDevicePixels(const QRect& global);

}  // namespace desktop
