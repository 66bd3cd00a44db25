#pragma once

#include "RootCapture.h"
#include "ServerScaler.h"
#include "WindowBackgrounds.h"
#include "desktop/WindowSystem.h"

#include <xcb/xcb.h>

#include <memory>

namespace desktop::x11 {

// X11 through Qt's own xcb connection.
class X11WindowSystem : public WindowSystem {
public:
    // Nil when Qt runs on no X11 connection.
    static std::unique_ptr<X11WindowSystem> create();

    X11WindowSystem(xcb_connection_t* connection, int screenNumber);

    // The server has the Shape extension.
    bool hasShapeMasks() const override;
    // Straight from the root window, at its full resolution on a scaled
    // desktop; scaled by the server where it can; through Qt when the server
    // gives no pixels.
    QImage grab(const QRect& globalRect, const QSize& scaledTo = {}) override;
    QString captureMethod() const override;
    void stackBelow(QWindow& window, const QWindow& above) override;
    // Only for a window that bypasses the window manager: any other is mapped
    // by Qt, once its hints for the window manager are set.
    void mapAbove(QWindow& window, const QRect& geometry) override;
    // Through the DAMAGE extension where the server has it, on the preview's
    // own connection where it can scale there.
    std::unique_ptr<ChangeWatch> watchChanges() override;
    // Qt's connection sends its requests only when something flushes it.
    void flush() override;
    // As the window's background pixmap.
    bool setBackground(QWindow& window, const QImage& picture, const QSize& size, bool send) override;
    // The X input focus.
    KeyboardFocus keyboardFocus() override;
    void returnKeyboardFocus(const KeyboardFocus& focus, std::uint32_t inputTime) override;
    // Through the window's type.
    void frameWithoutMinimizeOrMaximize(QWindow& window) override;
    // A child window whose background the server scales into, on the
    // preview's own connection; none where it cannot scale.
    std::unique_ptr<PreviewSurface> previewSurfaceOver(QWidget& widget) override;
    // Copied from the root window into the window's background pixmap.
    bool freezeBackground(QWindow& window, const QRect& deviceRect) override;
    QImage takeFrozenBackground() override;

private:
    // The child of the root window that holds `window`: its window manager
    // frame, or the window itself; none when the server does not know it.
    xcb_window_t topLevelOf(xcb_window_t window) const;
    // The scaler on the preview's own connection, made on first use; nil
    // where there is none.
    ServerScaler* previewScaler();

    xcb_connection_t* m_connection;
    RootCapture m_capture;
    // Nil where the server cannot scale: scaled grabs then go through m_capture.
    std::unique_ptr<ServerScaler> m_scaler;
    WindowBackgrounds m_backgrounds;
    // On the preview's own connection: the scaler, and the capture that
    // tells it the root's layout.
    std::unique_ptr<RootCapture> m_previewCapture;
    std::unique_ptr<ServerScaler> m_previewScaler;
    int m_screenNumber;
};

}  // namespace desktop::x11
