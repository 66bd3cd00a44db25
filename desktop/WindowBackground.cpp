#include "WindowBackground.h"

#include "DevicePixels.h"
#include "WindowSystem.h"

#include <QWidget>
#include <QWindow>

namespace desktop {

bool setWindowBackground(QWidget& window, const QImage& picture, bool send)
{
    window.winId();
    QWindow* handle = window.windowHandle();
    return handle && windowSystem().setBackground(*handle, picture, toDevicePixels(window.geometry()).size(), send);
}

}  // namespace desktop
