#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QWindow;

namespace desktop {

// What differs between window systems: X11 (desktop/x11) and the Qt-only path
// for every other platform (desktop/qt). The rest of the layer talks to this.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Window shapes (QWidget::setMask) cut the window itself, compositor or not.
    virtual bool hasShapeMasks() const = 0;
    // The pixels of a rectangle of the desktop in global coordinates, the windows
    // on it included, as QImage::Format_RGB32. Parts of the rectangle that no
    // screen shows are black. A null image when no picture can be taken.
    virtual QImage grab(const QRect& globalRect) = 0;
    // How grab() takes its pictures, for the version text ("X11 SHM", "Qt").
    virtual QString captureMethod() const = 0;
    // Puts `window`, a window out of the window manager's hands, directly
    // beneath `above` as the desktop shows it (the window manager's frame
    // around it included), or at the bottom where that cannot be told.
    virtual void stackBelow(QWindow& window, const QWindow& above) = 0;
};

// The window system of the running application, chosen by Qt's platform plugin
// on first use and released with the application.
WindowSystem& windowSystem();

}  // namespace desktop
