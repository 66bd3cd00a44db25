#include "Capture.h"

#include "WindowSystem.h"
#include "framework/Screens.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace desktop {
namespace {

// No screen lies beyond X11's 16-bit coordinates; a larger request is a mistake
// and must not allocate gigabytes.
constexpr int kFarthestCoordinate = 32767;
constexpr int kLargestSide = 16384;

bool isPlausible(int left, int top, int width, int height)
{
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide &&
           left >= -kFarthestCoordinate && left <= kFarthestCoordinate && top >= -kFarthestCoordinate &&
           top <= kFarthestCoordinate;
}

bool meetsAScreen(const QRect& rect)
{
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen* screen) { return screen->geometry().intersects(rect); });
}

}  // namespace

fw::PicturePtr captureDisplay(int index, const QSize& scaledTo)
{
    if (index < 0 || index >= fw::ScreenCount())
        return nullptr;
    const fw::ScreenInfo screen = fw::Screen(index);
    return captureRect(screen.Left, screen.Top, screen.Width, screen.Height, scaledTo);
}

fw::PicturePtr captureRect(int left, int top, int width, int height, const QSize& scaledTo, PreviewSurface* showOn)
{
    QImage pixels;
    // Only a plausible rectangle is built: the right edge of another could overflow.
    if (isPlausible(left, top, width, height) && qGuiApp && meetsAScreen(QRect(left, top, width, height))) {
        const QRect rect(left, top, width, height);
        if (showOn)
            pixels = showOn->grabAndShow(rect, scaledTo);
        if (pixels.isNull())
            pixels = windowSystem().grab(rect, scaledTo);
    } else if (showOn) {
        showOn->hide();
    }
    if (pixels.isNull())
        return nullptr;
    if (!scaledTo.isEmpty() && pixels.size() != scaledTo)
        pixels = pixels.scaled(scaledTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    // Every pixel is opaque, so the RGB32 data already is premultiplied ARGB,
    // the format pictures hold. The image has no other owner: no copy.
    pixels.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return std::make_shared<fw::Picture>(std::move(pixels));
}

}  // namespace desktop
