/*
 * Hands a widget's native window and its device-pixel size to the window system, to set or freeze
 * its background. A frozen background is then wrapped as a picture.
 */
#include "WindowBackground.h"

#include "DevicePixels.h"
#include "WindowSystem.h"

#include <QWidget>
#include <QWindow>

namespace desktop {

bool setWindowBackground(QWidget& window, const QImage& picture, bool send)
{
    // winId forces the native window to exist, so windowHandle is set even for a widget not yet
    // shown.
    window.winId();
    QWindow* handle = window.windowHandle();
    return handle && windowSystem().setBackground(*handle, picture, toDevicePixels(window.geometry()).size(), send);
}

bool freezeIntoBackground(QWidget& window, const QRect& globalRect)
{
    const QRect device = toDevicePixels(globalRect);
    // Freezing needs the area to match the window's size in device pixels. Otherwise nothing is
    // frozen and false is returned.
    if (toDevicePixels(window.geometry()).size() != device.size())
        return false;
    window.winId();
    QWindow* handle = window.windowHandle();
    return handle && windowSystem().freezeBackground(*handle, device);
}

fw::PicturePtr takeFrozenBackground()
{
    QImage pixels = windowSystem().takeFrozenBackground();
    // A null image means nothing was frozen, and that is answered as nil.
    if (pixels.isNull())
        return nullptr;
    return std::make_shared<fw::Picture>(std::move(pixels));
}

}  // namespace desktop
