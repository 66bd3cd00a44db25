/*
 * Converts global rectangles from logical to device pixels by picking one screen's scale and
 * scaling distances from that screen's origin. The form without screens gathers the application's
 * screens first.
 */
#include "DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// With no screens this gives nil. Screens are searched in the given order, so where screens
// overlap the first match wins.
const ScreenScale* screenOf(const QRect& global, const std::vector<ScreenScale>& screens)
{
    if (screens.empty())
        return nullptr;
    const auto holds = std::find_if(screens.begin(), screens.end(), [&](const ScreenScale& screen) {
        return screen.logical.contains(global.topLeft());
    });
    if (holds != screens.end())
        return &*holds;
    const auto meets = std::find_if(screens.begin(), screens.end(), [&](const ScreenScale& screen) {
        return screen.logical.intersects(global);
    });
    // Falls back to the first screen even when the rectangle meets none, so a rectangle off every
    // screen still takes that screen's scale.
    return meets != screens.end() ? &*meets : &screens.front();
}

// lround rounds halves away from zero: 101 * 1.5 = 151.5 gives 152.
int scaled(int length, double ratio) { return static_cast<int>(std::lround(length * ratio)); }

// Qt keeps a screen's origin in device pixels and scales distances from it.
int toDevice(int logical, int origin, double ratio) { return origin + scaled(logical - origin, ratio); }

}  // namespace

QRect toDevicePixels(const QRect& global, const std::vector<ScreenScale>& screens)
{
    const ScreenScale* screen = screenOf(global, screens);
    // A ratio of 1 leaves the rectangle unchanged, so the arithmetic is skipped.
    if (!screen || screen->ratio == 1.0)
        return global;
    const QPoint origin = screen->logical.topLeft();
    // Example: a screen at (1920,0) with ratio 2 and the rectangle (2000,10,100,50) give left
    // 1920+lround(80*2)=2080, top 0+20=20 and size 200x100.
    return {toDevice(global.left(), origin.x(), screen->ratio), toDevice(global.top(), origin.y(), screen->ratio),
            scaled(global.width(), screen->ratio), scaled(global.height(), screen->ratio)};
}

QRect toDevicePixels(const QRect& global)
{
    // Without a QGuiApplication there are no screens to ask.
    if (!qGuiApp)
        return global;
    std::vector<ScreenScale> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back({screen->geometry(), screen->devicePixelRatio()});
    return toDevicePixels(global, screens);
}

}  // namespace desktop
