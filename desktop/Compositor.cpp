/*
 * Asks the X11 code about a compositing manager only on the xcb platform; everywhere else answers
 * false.
 */
#include "Compositor.h"

#ifdef CORVANE_DESKTOP_X11
#include "x11/X11Compositor.h"
#endif

#include <QGuiApplication>

namespace desktop {

bool compositorRunning()
{
#ifdef CORVANE_DESKTOP_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return x11::compositorRunning();
#endif
    return false;
}

}  // namespace desktop
