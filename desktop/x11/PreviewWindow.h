#pragma once

#include "ServerScaler.h"
#include "desktop/PreviewSurface.h"

#include <QPoint>

#include <xcb/xcb.h>

namespace desktop::x11 {

// A child window of the widget's top-level window, over the widget, whose
// background is the pixmap the server scales each picture into. Showing a
// picture is then a composite and a clear on the server: no repaint, no
// backing store flush and no sync on the program's side. The window takes no
// input: presses and pointer moves fall through to the widget beneath.
class PreviewWindow : public PreviewSurface {
public:
    // The window, its pixmap and the scaling go on `connection`, which must
    // outlive this object, as `scaler` (made on it) must outlive its use.
    // `qtConnection` is the one that made the widget's window.
    PreviewWindow(xcb_connection_t* connection, xcb_connection_t* qtConnection, ServerScaler& scaler,
                  QWidget& widget);
    ~PreviewWindow() override;
    PreviewWindow(const PreviewWindow&) = delete;
    PreviewWindow& operator=(const PreviewWindow&) = delete;

    QImage grabAndShow(const QRect& globalRect, const QSize& scaledTo) override;
    bool isShowing() const override { return m_mapped; }
    void hide() override;

private:
    // The pixmap at `size`, and the window at `position` in its top-level
    // window `parent`, showing it; both made or changed as needed.
    bool place(xcb_window_t parent, const QPoint& position, const QSize& size);
    void releasePixmap();

    xcb_connection_t* m_connection;
    xcb_connection_t* m_qtConnection;
    ServerScaler& m_scaler;
    QWidget& m_widget;
    // The top-level window the child was made in: Qt makes a new one when it
    // re-creates the widget's window, and the child goes with the old one.
    xcb_window_t m_parent = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    QPoint m_position;
    xcb_pixmap_t m_pixmap = XCB_PIXMAP_NONE;
    xcb_render_picture_t m_picture = XCB_NONE;
    QSize m_size;
    bool m_mapped = false;
};

}  // namespace desktop::x11
