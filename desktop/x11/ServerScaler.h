#pragma once

#include "ZPixmapFormat.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <memory>

namespace desktop::x11 {

class RootCapture;

// Small pictures of root window rectangles, scaled by the X server. A RENDER
// composite with a scaling transform reads only the pixels the small picture
// needs, so a preview tick costs about the same (some 0.1 ms) on any screen,
// where a full-frame capture copies 8 MB at 1080p and 33 MB at 2160p on the
// server before the scaling starts.
class ServerScaler {
public:
    // Nil when the server lacks RENDER 0.6 (transforms and filters) or has no
    // picture format for the root window's visual. `connection` must outlive
    // the scaler; `capture` gives the root window and its pixel layout.
    static std::unique_ptr<ServerScaler> create(xcb_connection_t* connection, const RootCapture& capture);

    ServerScaler(xcb_connection_t* connection, xcb_window_t root, std::uint8_t depth,
                 xcb_render_pictformat_t format, const ZPixmapFormat& layout);
    ~ServerScaler();
    ServerScaler(const ServerScaler&) = delete;
    ServerScaler& operator=(const ServerScaler&) = delete;

    // `rect` (root coordinates) stretched over an opaque RGB32 image of
    // `size`; what lies beyond the root window reads black. A null image for
    // an empty rectangle or size, or when the server gives no pixels.
    QImage grab(const QRect& rect, const QSize& size);
    // grab() in two steps through a pixmap of the caller's: `rect` drawn
    // scaled into `picture`, which draws on a pixmap of `size` at the root's
    // depth; later, that pixmap read back. Requests sent in between reach
    // the server with the drawing, in one round trip.
    void scaleInto(const QRect& rect, const QSize& size, xcb_render_picture_t picture);
    QImage read(xcb_pixmap_t pixmap, const QSize& size);

    // A pixmap of `size` at the root's depth, and a picture drawing on it, for
    // scaleInto; the caller frees both. False beyond X11's 16-bit sizes.
    bool createPixmap(const QSize& size, xcb_pixmap_t& pixmap, xcb_render_picture_t& picture);

    xcb_window_t root() const { return m_root; }

private:
    bool ensureTarget(const QSize& size);
    void releaseTarget();

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    std::uint8_t m_depth;
    xcb_render_pictformat_t m_format;
    ZPixmapFormat m_layout;
    xcb_render_picture_t m_source = XCB_NONE;
    // The small picture, kept from one tick to the next.
    xcb_pixmap_t m_pixmap = XCB_NONE;
    xcb_render_picture_t m_target = XCB_NONE;
    QSize m_targetSize;
    // The transform last set on the source, set again only when it changes.
    QRect m_lastRect;
    QSize m_lastSize;
};

}  // namespace desktop::x11
