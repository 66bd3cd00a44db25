#include "WindowBackgrounds.h"

#include "RootCapture.h"
#include "ScreenWithRoot.h"
#include "XcbReply.h"

#include <QPainter>

#include <xcb/render.h>
#include <xcb/xcb_renderutil.h>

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
    dropFrozen();
    for (const Held& held : m_held) {
        if (held.pixmap != XCB_PIXMAP_NONE)
            xcb_free_pixmap(m_connection, held.pixmap);
    }
}

std::optional<std::uint8_t> WindowBackgrounds::depthOf(xcb_window_t window)
{
    const auto known = std::find_if(m_depths.begin(), m_depths.end(),
                                    [window](const auto& entry) { return entry.first == window; });
    if (known != m_depths.end())
        return known->second;
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    m_depths.emplace_back(window, geometry->depth);
    return geometry->depth;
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
    const std::optional<std::uint8_t> depth = depthOf(window);
    if (!depth || !canWrite(*depth))
        return false;
    const Held* held = heldFor(picture, size, *depth, window, send);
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
    if (colour)
        hold({key, size, depth, XCB_PIXMAP_NONE, *colour});
    else
        hold({key, size, depth, sendPixmap(picture, size, depth, window), 0});
    return &m_held.back();
}

void WindowBackgrounds::hold(const Held& held)
{
    if (m_held.size() >= heldPictures) {
        // A window still showing it keeps the server's copy alive.
        if (m_held.front().pixmap != XCB_PIXMAP_NONE)
            xcb_free_pixmap(m_connection, m_held.front().pixmap);
        m_held.erase(m_held.begin());
    }
    m_held.push_back(held);
}

bool WindowBackgrounds::freeze(xcb_window_t window, const QRect& rootRect, const RootCapture& reader)
{
    dropFrozen();
    const xcb_screen_t* screen = screenWithRoot(m_connection, reader.root());
    const std::optional<std::uint8_t> depth = depthOf(window);
    if (!screen || rootRect.isEmpty() || !depth || !canWrite(*depth))
        return false;
    const QSize size = rootRect.size();
    const xcb_pixmap_t still = xcb_generate_id(m_connection);
    xcb_create_pixmap(m_connection, *depth, still, window, std::uint16_t(size.width()), std::uint16_t(size.height()));
    bool copied = true;
    if (*depth == screen->root_depth)
        copyFromRoot(still, rootRect, screen->root);
    else
        copied = composeFromRoot(still, rootRect, *screen, reader.format());
    if (!copied) {
        xcb_free_pixmap(m_connection, still);
        return false;
    }
    xcb_change_window_attributes(m_connection, window, XCB_CW_BACK_PIXMAP, &still);
    // Repaints what of the window is on the screen (a Buffer1 beneath Buffer2: nothing).
    xcb_clear_area(m_connection, 0, window, 0, 0, 0, 0);
    xcb_flush(m_connection);
    m_frozen = Frozen{still, size, *depth};
    return true;
}

QImage WindowBackgrounds::takeFrozen(RootCapture& reader)
{
    if (!m_frozen)
        return {};
    QImage pixels = reader.grabPixmap(m_frozen->pixmap, m_frozen->size);
    if (pixels.isNull()) {
        dropFrozen();
        return {};
    }
    // Every pixel is opaque: the RGB32 data already is premultiplied ARGB.
    // Made so before the key is read, which any change of the image changes.
    pixels.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    hold({pixels.cacheKey(), m_frozen->size, m_frozen->depth, m_frozen->pixmap, 0});
    m_frozen.reset();
    return pixels;
}

void WindowBackgrounds::dropFrozen()
{
    // A window showing it keeps the server's copy alive.
    if (m_frozen)
        xcb_free_pixmap(m_connection, m_frozen->pixmap);
    m_frozen.reset();
}

void WindowBackgrounds::copyFromRoot(xcb_pixmap_t target, const QRect& rootRect, xcb_window_t root)
{
    // The windows on the root are part of the still.
    const std::uint32_t includeInferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    const xcb_gcontext_t gc = xcb_generate_id(m_connection);
    xcb_create_gc(m_connection, gc, target, XCB_GC_SUBWINDOW_MODE, &includeInferiors);
    xcb_copy_area(m_connection, root, target, gc, std::int16_t(rootRect.x()), std::int16_t(rootRect.y()), 0, 0,
                  std::uint16_t(rootRect.width()), std::uint16_t(rootRect.height()));
    xcb_free_gc(m_connection, gc);
}

bool WindowBackgrounds::composeFromRoot(xcb_pixmap_t target, const QRect& rootRect, const xcb_screen_t& screen,
                                        const ZPixmapFormat& rootLayout)
{
    // The still is read back as the root's pixels are: only where the
    // 32-bit picture lays out its colours as the root does.
    if (rootLayout.redMask != 0xff0000 || rootLayout.greenMask != 0x00ff00 || rootLayout.blueMask != 0x0000ff)
        return false;
    const xcb_render_query_pict_formats_reply_t* formats = xcb_render_util_query_formats(m_connection);
    const xcb_render_pictvisual_t* rootFormat =
        formats ? xcb_render_util_find_visual_format(formats, screen.root_visual) : nullptr;
    const xcb_render_pictforminfo_t* targetFormat =
        formats ? xcb_render_util_find_standard_format(formats, XCB_PICT_STANDARD_ARGB_32) : nullptr;
    if (!rootFormat || !targetFormat)
        return false;
    const std::uint32_t includeInferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    const xcb_render_picture_t from = xcb_generate_id(m_connection);
    xcb_render_create_picture(m_connection, from, screen.root, rootFormat->format, XCB_RENDER_CP_SUBWINDOW_MODE,
                              &includeInferiors);
    const xcb_render_picture_t to = xcb_generate_id(m_connection);
    xcb_render_create_picture(m_connection, to, target, targetFormat->id, 0, nullptr);
    // The root has no alpha: every pixel reads opaque.
    xcb_render_composite(m_connection, XCB_RENDER_PICT_OP_SRC, from, XCB_NONE, to, std::int16_t(rootRect.x()),
                         std::int16_t(rootRect.y()), 0, 0, 0, 0, std::uint16_t(rootRect.width()),
                         std::uint16_t(rootRect.height()));
    xcb_render_free_picture(m_connection, from);
    xcb_render_free_picture(m_connection, to);
    return true;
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
