/*
 * Scales rectangles of the root window on the X server, through a RENDER picture of the root that
 * carries a scaling transform and a bilinear filter. create() checks RENDER's version and finds
 * the picture format of the root's visual before building a scaler, and the constructor makes the
 * source picture once. Each grab composites the source into a target pixmap kept while the size
 * stays the same, then reads it back with GetImage in RootCapture's pixel layout. scaleInto() and
 * read() let a caller draw into its own pixmap from createPixmap() and read it later.
 */
#include "ServerScaler.h"

#include "RootCapture.h"
#include "ScreenWithRoot.h"
#include "XcbReply.h"

#include <xcb/xcb_renderutil.h>

#include <cstring>

namespace desktop::x11 {
namespace {

// Sub-pixel sampling that every RENDER server has: each small pixel blends
// the four screen pixels around the point it maps to.
constexpr char kFilter[] = "bilinear";

bool hasTransforms(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* render = xcb_get_extension_data(connection, &xcb_render_id);
    if (!render || !render->present)
        return false;
    // Asks for the newest version this code names (0.11); the server answers with what it has, and
    // 0.6 or later brings transforms and filters.
    const XcbReply<xcb_render_query_version_reply_t> version(
        xcb_render_query_version_reply(connection, xcb_render_query_version(connection, 0, 11), nullptr));
    return version && (version->major_version > 0 || version->minor_version >= 6);
}

// 16.16 fixed point: 1.5 becomes 98304, 4.0 becomes 262144.
xcb_render_fixed_t toFixed(double value) { return static_cast<xcb_render_fixed_t>(value * 65536.0); }

}  // namespace

std::unique_ptr<ServerScaler> ServerScaler::create(xcb_connection_t* connection, const RootCapture& capture)
{
    if (capture.method() == RootCapture::Method::Unavailable || !hasTransforms(connection))
        return nullptr;
    const xcb_screen_t* screen = screenWithRoot(connection, capture.root());
    if (!screen)
        return nullptr;
    // The renderutil library keeps this reply for the connection, so it is not freed here.
    const xcb_render_query_pict_formats_reply_t* formats = xcb_render_util_query_formats(connection);
    const xcb_render_pictvisual_t* visual =
        formats ? xcb_render_util_find_visual_format(formats, screen->root_visual) : nullptr;
    if (!visual)
        return nullptr;
    return std::make_unique<ServerScaler>(connection, screen->root, screen->root_depth, visual->format,
                                          capture.format());
}

ServerScaler::ServerScaler(xcb_connection_t* connection, xcb_window_t root, std::uint8_t depth,
                           xcb_render_pictformat_t format, const ZPixmapFormat& layout)
    : m_connection(connection), m_root(root), m_depth(depth), m_format(format), m_layout(layout)
{
    // The windows on the root are part of its picture.
    const std::uint32_t includeInferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    // Made once for the scaler's life; only its transform changes between grabs.
    m_source = xcb_generate_id(m_connection);
    xcb_render_create_picture(m_connection, m_source, m_root, m_format, XCB_RENDER_CP_SUBWINDOW_MODE,
                              &includeInferiors);
    xcb_render_set_picture_filter(m_connection, m_source, std::strlen(kFilter), kFilter, 0, nullptr);
}

ServerScaler::~ServerScaler()
{
    releaseTarget();
    xcb_render_free_picture(m_connection, m_source);
    xcb_flush(m_connection);
}

QImage ServerScaler::grab(const QRect& rect, const QSize& size)
{
    if (rect.isEmpty() || size.isEmpty() || !ensureTarget(size))
        return {};
    // read() waits for a GetImage reply, and one connection's requests are handled in order, so
    // the composite is done before the pixels come back.
    scaleInto(rect, size, m_target);
    return read(m_pixmap, size);
}

void ServerScaler::scaleInto(const QRect& rect, const QSize& size, xcb_render_picture_t picture)
{
    // Example: rect (0, 0, 1920, 1080) into 480x270 gives 4.0 both ways, so small pixel (x, y)
    // samples the root at (4x, 4y), offset by the rectangle's corner.
    if (rect != m_lastRect || size != m_lastSize) {
        // Maps each small pixel to the screen pixels it stands for.
        const xcb_render_transform_t transform{
            toFixed(double(rect.width()) / size.width()),  0, toFixed(rect.x()),
            0, toFixed(double(rect.height()) / size.height()), toFixed(rect.y()),
            0, 0, toFixed(1)};
        xcb_render_set_picture_transform(m_connection, m_source, transform);
        m_lastRect = rect;
        m_lastSize = size;
    }
    // OP_SRC replaces the target's pixels rather than blending over the last tick's; source and
    // destination origins stay 0 because the transform already carries the rectangle's offset.
    xcb_render_composite(m_connection, XCB_RENDER_PICT_OP_SRC, m_source, XCB_NONE, picture, 0, 0, 0, 0, 0, 0,
                         static_cast<std::uint16_t>(size.width()), static_cast<std::uint16_t>(size.height()));
}

QImage ServerScaler::read(xcb_pixmap_t pixmap, const QSize& size)
{
    const XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0,
                      static_cast<std::uint16_t>(size.width()), static_cast<std::uint16_t>(size.height()), ~0u),
        nullptr));
    if (!reply)
        return {};
    const int length = xcb_get_image_data_length(reply.get());
    return toRgb32(xcb_get_image_data(reply.get()), length > 0 ? static_cast<std::size_t>(length) : 0, size.width(),
                   size.height(), m_layout);
}

bool ServerScaler::createPixmap(const QSize& size, xcb_pixmap_t& pixmap, xcb_render_picture_t& picture)
{
    if (size.isEmpty() || size.width() > 32767 || size.height() > 32767)
        return false;
    pixmap = xcb_generate_id(m_connection);
    xcb_create_pixmap(m_connection, m_depth, pixmap, m_root, static_cast<std::uint16_t>(size.width()),
                      static_cast<std::uint16_t>(size.height()));
    picture = xcb_generate_id(m_connection);
    xcb_render_create_picture(m_connection, picture, pixmap, m_format, 0, nullptr);
    return true;
}

bool ServerScaler::ensureTarget(const QSize& size)
{
    // The target is kept while the size stays; a new size frees the old pair first. If creation
    // fails the target stays none and the next call tries again.
    if (m_target != XCB_NONE && size == m_targetSize)
        return true;
    releaseTarget();
    if (!createPixmap(size, m_pixmap, m_target))
        return false;
    m_targetSize = size;
    return true;
}

void ServerScaler::releaseTarget()
{
    if (m_target == XCB_NONE)
        return;
    xcb_render_free_picture(m_connection, m_target);
    xcb_free_pixmap(m_connection, m_pixmap);
    m_target = XCB_NONE;
    m_pixmap = XCB_NONE;
    // Reset so a failed re-creation leaves nothing that passes the reuse test.
    m_targetSize = {};
}

}  // namespace desktop::x11
