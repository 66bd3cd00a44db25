#include "Compositor.h"

#include "x11/X11Compositor.h"

#include <QGuiApplication>

namespace desktop {

bool compositorRunning()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return x11::compositorRunning();
    return false;
}

}  // namespace desktop
