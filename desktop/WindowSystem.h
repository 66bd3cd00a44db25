#pragma once

#include "ChangeWatch.h"
#include "PreviewSurface.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;
class QWindow;

namespace desktop {

// The window the keyboard goes to, as the window system names it, and where
// the keyboard goes when that window does; none where it cannot be told.
struct KeyboardFocus {
    std::uint32_t window = 0;
    std::uint8_t revertTo = 0;
};

// What differs between window systems: X11 (desktop/x11) and the Qt-only path
// for every other platform (desktop/qt). The rest of the layer talks to this.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Window shapes (QWidget::setMask) cut the window itself, compositor or not.
    virtual bool hasShapeMasks() const = 0;
    // The pixels of a rectangle of the desktop in global (logical) coordinates,
    // the windows on it included, as QImage::Format_RGB32 at the screen's full
    // resolution: on a scaled desktop the image has as many pixels as the
    // rectangle covers on the screen. Parts of the rectangle that no screen
    // shows are black. A null image when no picture can be taken. A non-empty
    // `scaledTo` allows the picture to come at that size instead, when the
    // window system can scale on the way.
    virtual QImage grab(const QRect& globalRect, const QSize& scaledTo = {}) = 0;
    // How grab() takes its pictures, for the version text ("X11 SHM", "Qt").
    virtual QString captureMethod() const = 0;
    // Puts `window`, a window out of the window manager's hands, directly
    // beneath `above` as the desktop shows it (the window manager's frame
    // around it included), or at the bottom where that cannot be told.
    virtual void stackBelow(QWindow& window, const QWindow& above) = 0;
    // Maps `window`, a created window out of the window manager's hands, at
    // `geometry` (device pixels) above all others and sends it at once, ahead
    // of the platform's own show, which then finds it on the screen: Qt's
    // show ends with a round trip to the server. The default leaves it all
    // to that show.
    virtual void mapAbove(QWindow& /*window*/, const QRect& /*geometry*/) {}
    // A watch on drawing anywhere on the desktop; the default cannot tell and
    // answers every call true.
    virtual std::unique_ptr<ChangeWatch> watchChanges();
    // Sends the window changes made so far to the window system now, rather
    // than whenever the platform next sends its own; the default has nothing
    // to send.
    virtual void flush() {}
    // Makes `picture`, stretched over `size` (the window's size in device
    // pixels), the background the window system paints itself the moment the
    // window is mapped or uncovered, with no paint by the program in the way;
    // a null picture is black. A picture the window system does not hold yet
    // is sent only with `send` (a full screen's worth of pixels takes a good
    // part of a frame); without, the window is left to its own paint. False
    // where it cannot hold the picture: always by default, where only the
    // window's own paint shows its picture.
    virtual bool setBackground(QWindow& window, const QImage& picture, const QSize& size, bool send);
    // The window that has the keyboard now, of any application.
    virtual KeyboardFocus keyboardFocus();
    // Gives the keyboard back to `focus` when it fell to no window since and
    // that window is still on the screen; leaves it alone where another
    // window took it. `inputTime` is the window system's time of the last
    // key or click the program had (0: none): a focus change stamped later
    // than Qt's next own would make the window system ignore that one. The
    // default cannot tell and leaves the keyboard alone.
    virtual void returnKeyboardFocus(const KeyboardFocus& focus, std::uint32_t inputTime);
    // Asks the window manager for a frame around `window`, before it is
    // first shown, that offers no minimize and no maximize; the default has
    // no more to ask than Qt's window flags do.
    virtual void frameWithoutMinimizeOrMaximize(QWindow& window);
    // A surface over `widget` on which the window system shows scaled
    // pictures itself; nil by default.
    virtual std::unique_ptr<PreviewSurface> previewSurfaceOver(QWidget& widget);
    // Makes `deviceRect` of the desktop (device pixels), as it is now, the
    // background of the window, which must be of that size, with no read or
    // send of the pixels in the way. False, and the window left as it was,
    // where it cannot: always by default.
    virtual bool freezeBackground(QWindow& window, const QRect& deviceRect);
    // The pixels the last freezeBackground() took, as grab() gives them,
    // held from then on as setBackground() holds a picture; a null image
    // when none are waiting or they cannot be read.
    virtual QImage takeFrozenBackground();
};

// The window system of the running application, chosen by Qt's platform plugin
// on first use and released with the application.
WindowSystem& windowSystem();

}  // namespace desktop
