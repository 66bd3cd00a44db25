#pragma once

#include "ZPixmapFormat.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>

namespace desktop::x11 {

// Reads rectangles of an X screen's root window, the windows on it included.
// MIT-SHM, where the server writes into a shared segment that is reused from one
// capture to the next, takes about 0.7 ms for a 1920x1080 screen against about
// 14 ms for GetImage, and the preview captures 30 times a second. GetImage
// serves when the server offers no shared memory (a remote display, another
// IPC namespace).
class RootCapture {
public:
    enum class Method { SharedMemory, GetImage, Unavailable };

    // `connection` stays its owner's and must outlive this object. With
    // `preferred` GetImage, shared memory is never tried.
    RootCapture(xcb_connection_t* connection, int screenNumber, Method preferred = Method::SharedMemory);
    ~RootCapture();
    RootCapture(const RootCapture&) = delete;
    RootCapture& operator=(const RootCapture&) = delete;

    // The rectangle (root coordinates) as QImage::Format_RGB32; parts outside
    // the root window are black. A null image when the server gives no pixels
    // or the root window's pixel layout is not one this class reads. With a
    // non-empty `scaledTo`, a rectangle that lies on the root window comes
    // stretched to that size, scaled straight from the server's pixels.
    QImage grab(const QRect& rect, const QSize& scaledTo = {});
    // The whole of `pixmap`, of the root window's depth and `size`, read as
    // grab() reads the root window.
    QImage grabPixmap(xcb_pixmap_t pixmap, const QSize& size);
    // How grabs are taken now. A failure of shared memory falls back to
    // GetImage for good; Unavailable when the pixel layout cannot be read.
    Method method() const { return m_method; }
    // The root window grabs read; none while the method is Unavailable.
    xcb_window_t root() const { return m_root; }
    // How the root window lays out its pixels.
    const ZPixmapFormat& format() const { return m_format; }

private:
    QSize rootSize() const;
    // grab() for the root window's size as last read.
    QImage grabWithinRoot(const QRect& rect, const QSize& scaledTo);
    QImage grabShared(xcb_drawable_t drawable, const QRect& rect, const QSize& scaledTo);
    QImage grabPlain(xcb_drawable_t drawable, const QRect& rect, const QSize& scaledTo);
    QImage convert(const std::uint8_t* data, std::size_t length, const QSize& size, const QSize& scaledTo) const;
    bool ensureSegment(std::size_t bytes);
    void releaseSegment();

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    ZPixmapFormat m_format;
    Method m_method = Method::Unavailable;
    QSize m_rootSize;
    std::uint32_t m_segment = 0;
    std::uint8_t* m_memory = nullptr;
    std::size_t m_segmentSize = 0;
};

}  // namespace desktop::x11
