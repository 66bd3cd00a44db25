#include "WindowBackgrounds.h"

#include "XcbReply.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace desktop::x11 {
namespace {

// Black, the logo, the still and a frozen frame or two: the pictures a
// presenter switches between.
constexpr std::size_t heldPictures = 6;

bool serverIsLittleEndian(xcb_connection_t* connection)
{
    return xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
}

// Pixels laid out as a 32-bit window's: a frozen frame (RGB32, its top byte
// all ones) and a decoded picture (premultiplied ARGB) go as they are.
bool isWindowLayout(const QImage& picture)
{
    return picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
}

// The picture's one colour as a premultiplied pixel, opaque black for a null
// picture; none when it has more than one.
std::optional<QRgb> solidColour(const QImage& picture)
{
    if (picture.isNull())
        return qRgb(0, 0, 0);
    const QImage pixels =
        isWindowLayout(picture) ? picture : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb first = reinterpret_cast<const QRgb*>(pixels.constScanLine(0))[0];
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        if (std::any_of(row, row + pixels.width(), [first](QRgb pixel) { return pixel != first; }))
            return std::nullopt;
    }
    return first;
}

}  // namespace

WindowBackgrounds::WindowBackgrounds(xcb_connection_t* connection) : m_connection(connection) {}

WindowBackgrounds::~WindowBackgrounds()
{
    for (const Held& held : m_held) {
        if (held.pixmap != XCB_PIXMAP_NONE)
            xcb_free_pixmap(m_connection, held.pixmap);
    }
}

bool WindowBackgrounds::canWrite(std::uint8_t depth) const
{
    if (depth != 24 && depth != 32)
        return false;
    if (!serverIsLittleEndian(m_connection) || Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    }
    return false;
}

bool WindowBackgrounds::set(xcb_window_t window, const QImage& picture, const QSize& size, bool send)
{
    if (size.isEmpty())
        return false;
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    if (!geometry || !canWrite(geometry->depth))
        return false;
    const Held* held = heldFor(picture, size, geometry->depth, window, send);
    if (!held) {
        // No background rather than the last picture's: the server then
        // leaves the window as it is until the client paints it.
        const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
        xcb_change_window_attributes(m_connection, window, XCB_CW_BACK_PIXMAP, &none);
        return false;
    }
    const std::uint32_t value = held->pixmap != XCB_PIXMAP_NONE ? held->pixmap : held->colour;
    xcb_change_window_attributes(m_connection, window,
                                 held->pixmap != XCB_PIXMAP_NONE ? XCB_CW_BACK_PIXMAP : XCB_CW_BACK_PIXEL, &value);
    // Only what is on the screen is repainted; an unmapped window paints its
    // background when it is mapped.
    xcb_clear_area(m_connection, 0, window, 0, 0, 0, 0);
    xcb_flush(m_connection);
    return true;
}

const WindowBackgrounds::Held* WindowBackgrounds::heldFor(const QImage& picture, const QSize& size,
                                                          std::uint8_t depth, xcb_window_t window, bool send)
{
    const qint64 key = picture.cacheKey();
    const auto found = std::find_if(m_held.begin(), m_held.end(), [&](const Held& held) {
        return held.key == key && held.size == size && held.depth == depth;
    });
    if (found != m_held.end()) {
        std::rotate(found, found + 1, m_held.end());
        return &m_held.back();
    }
    // One colour (the Black picture, an empty one) needs no pixmap at all.
    const std::optional<QRgb> colour = solidColour(picture);
    if (!colour && !send)
        return nullptr;
    if (m_held.size() >= heldPictures) {
        // A window still showing it keeps the server's copy alive.
        if (m_held.front().pixmap != XCB_PIXMAP_NONE)
            xcb_free_pixmap(m_connection, m_held.front().pixmap);
        m_held.erase(m_held.begin());
    }
    if (colour)
        m_held.push_back({key, size, depth, XCB_PIXMAP_NONE, *colour});
    else
        m_held.push_back({key, size, depth, sendPixmap(picture, size, depth, window), 0});
    return &m_held.back();
}

xcb_pixmap_t WindowBackgrounds::sendPixmap(const QImage& picture, const QSize& size, std::uint8_t depth,
                                     xcb_window_t window)
{
    QImage pixels = picture;
    if (pixels.size() != size || !isWindowLayout(pixels)) {
        // Stretched as the window's own paint stretches it, so that the
        // paint that follows the map changes no pixel.
        pixels = QImage(size, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::black);
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), picture, picture.rect());
    }

    const xcb_pixmap_t pixmap = xcb_generate_id(m_connection);
    xcb_create_pixmap(m_connection, depth, pixmap, window, size.width(), size.height());
    const xcb_gcontext_t gc = xcb_generate_id(m_connection);
    xcb_create_gc(m_connection, gc, pixmap, 0, nullptr);
    // Strips that fit a request, big requests or not.
    const std::size_t rowBytes = std::size_t(pixels.bytesPerLine());
    const std::size_t maxBytes = std::size_t(xcb_get_maximum_request_length(m_connection)) * 4 - 64;
    const int rowsPerStrip = int(std::max<std::size_t>(1, maxBytes / rowBytes));
    for (int top = 0; top < size.height(); top += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, size.height() - top);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, size.width(), rows, 0, top, 0, depth,
                      std::uint32_t(rowBytes * rows), pixels.constScanLine(top));
    }
    xcb_free_gc(m_connection, gc);
    return pixmap;
}

}  // namespace desktop::x11
