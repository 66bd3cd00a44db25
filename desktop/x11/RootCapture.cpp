/*
 * Reads pixels of the root window, or of a pixmap at its depth, into RGB32 images, through MIT-SHM
 * or plain GetImage. The constructor picks the screen, works out its pixel layout from the setup
 * data and settles on a method; any failure there leaves the method Unavailable, and every grab
 * then returns a null image. grab() keeps the root size as last read, clips the rectangle to it in
 * grabWithinRoot(), and hands the part inside to grabShared() or grabPlain(), whose bytes
 * convert() turns into an image, scaled or not. The shared segment lives across captures and is
 * replaced only when one needs more bytes than it holds.
 */
#include "RootCapture.h"

#include "XcbReply.h"

#include <QPainter>

#include <xcb/shm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>
#include <optional>

namespace desktop::x11 {
namespace {

// The screen at `screenNumber` in the setup's list, or the first screen when the number is
// negative or past the end; null only when the setup lists no screens. Example: with two screens,
// 5 gives screen 0.
const xcb_screen_t* screenOf(const xcb_setup_t* setup, int screenNumber)
{
    const xcb_screen_t* first = nullptr;
    int index = 0;
    for (auto it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it), ++index) {
        if (!first)
            first = it.data;
        if (index == screenNumber)
            return it.data;
    }
    return first;
}

// Only TrueColor and DirectColor visuals carry colour masks, so any other class gives no layout.
// So does a root depth with no pixmap format, or a root visual that no allowed depth lists.
std::optional<ZPixmapFormat> rootFormat(const xcb_setup_t* setup, const xcb_screen_t& screen)
{
    ZPixmapFormat format;
    bool depthFound = false;
    // Every entry at the root depth overwrites the fields, so the last one listed is the one kept.
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == screen.root_depth) {
            format.bitsPerPixel = it.data->bits_per_pixel;
            format.scanlinePad = it.data->scanline_pad;
            depthFound = true;
        }
    }
    if (!depthFound)
        return std::nullopt;

    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            const xcb_visualtype_t& visual = *visuals.data;
            if (visual.visual_id != screen.root_visual)
                continue;
            if (visual._class != XCB_VISUAL_CLASS_TRUE_COLOR && visual._class != XCB_VISUAL_CLASS_DIRECT_COLOR)
                return std::nullopt;
            format.redMask = visual.red_mask;
            format.greenMask = visual.green_mask;
            format.blueMask = visual.blue_mask;
            // Bytes need swapping only when the server's image byte order differs from this
            // machine's, e.g. an MSB-first server read on a little-endian host.
            const bool serverIsLittleEndian = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
            format.swapBytes = serverIsLittleEndian != (std::endian::native == std::endian::little);
            return format;
        }
    }
    return std::nullopt;
}

// Shared memory counts only when the extension is present and answers its version query; a null
// reply means no.
bool hasSharedMemory(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return false;
    const XcbReply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    return version != nullptr;
}

}  // namespace

RootCapture::RootCapture(xcb_connection_t* connection, int screenNumber, Method preferred)
    : m_connection(connection)
{
    // Returning here leaves m_method Unavailable, so grab() and grabPixmap() return null images
    // from then on.
    if (!m_connection || xcb_connection_has_error(m_connection))
        return;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const xcb_screen_t* screen = screenOf(setup, screenNumber);
    if (!screen)
        return;
    const auto format = rootFormat(setup, *screen);
    if (!format || !format->isSupported())
        return;
    m_root = screen->root;
    m_format = *format;
    // The method can later drop from SharedMemory to GetImage, never back.
    m_method = preferred == Method::SharedMemory && hasSharedMemory(m_connection) ? Method::SharedMemory
                                                                                 : Method::GetImage;
}

RootCapture::~RootCapture()
{
    releaseSegment();
}

QImage RootCapture::grab(const QRect& rect, const QSize& scaledTo)
{
    if (m_method == Method::Unavailable || rect.isEmpty())
        return {};
    // RandR resizes the root window when monitors come and go. Its size is
    // read again only when the rectangle leaves it or a capture fails: asking
    // at every capture would add a round trip to each preview tick.
    if (!QRect(QPoint(0, 0), m_rootSize).contains(rect))
        m_rootSize = rootSize();
    // A null image with the root size unchanged is returned as it is; only a changed size earns
    // one more try with the new bounds.
    QImage pixels = grabWithinRoot(rect, scaledTo);
    if (pixels.isNull() && m_method != Method::Unavailable) {
        const QSize now = rootSize();
        if (now != m_rootSize) {
            m_rootSize = now;
            pixels = grabWithinRoot(rect, scaledTo);
        }
    }
    return pixels;
}

QImage RootCapture::grabWithinRoot(const QRect& rect, const QSize& scaledTo)
{
    const QRect inside = rect.intersected(QRect(QPoint(0, 0), m_rootSize));
    // A rectangle wholly off the root comes back black at its own size, with no request to the
    // server.
    if (inside.isEmpty()) {
        QImage black(rect.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }

    // A rectangle that reaches past the root window is put together at full
    // size; the caller scales it.
    const QSize size = inside == rect ? scaledTo : QSize();
    QImage pixels;
    // Two tests rather than if/else: when grabShared() gives up on shared memory it sets m_method
    // to GetImage, and the second test then retries this same capture with GetImage.
    if (m_method == Method::SharedMemory)
        pixels = grabShared(m_root, inside, size);
    if (m_method == Method::GetImage)
        pixels = grabPlain(m_root, inside, size);
    if (pixels.isNull() || inside == rect)
        return pixels;

    // Example: root 1920x1080 and rect (-50, 0, 100, 100) give inside (0, 0, 50, 100), captured
    // unscaled and drawn at (50, 0) of a black 100x100 image.
    QImage whole(rect.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    QPainter painter(&whole);
    painter.drawImage(inside.topLeft() - rect.topLeft(), pixels);
    return whole;
}

QImage RootCapture::grabPixmap(xcb_pixmap_t pixmap, const QSize& size)
{
    if (m_method == Method::Unavailable || size.isEmpty())
        return {};
    const QRect whole(QPoint(0, 0), size);
    QImage pixels;
    // Same two-test fallback as grabWithinRoot(); the pixmap is always read whole and unscaled.
    if (m_method == Method::SharedMemory)
        pixels = grabShared(pixmap, whole, {});
    if (m_method == Method::GetImage)
        pixels = grabPlain(pixmap, whole, {});
    return pixels;
}

// One round trip. An empty size on failure makes the next grab() read it again, since no rectangle
// lies within an empty root.
QSize RootCapture::rootSize() const
{
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_root), nullptr));
    if (!geometry)
        return {};
    return {geometry->width, geometry->height};
}

QImage RootCapture::grabShared(xcb_drawable_t drawable, const QRect& rect, const QSize& scaledTo)
{
    const std::size_t bytes = m_format.stride(rect.width()) * static_cast<std::size_t>(rect.height());
    // A segment that cannot be made switches to GetImage for good; the caller's second test then
    // retries at once.
    if (!ensureSegment(bytes)) {
        m_method = Method::GetImage;
        return {};
    }
    xcb_generic_error_t* error = nullptr;
    // The reply carries no pixels: the server writes them into the segment at offset 0, and the
    // reply only says it is done.
    const XcbReply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
        m_connection,
        xcb_shm_get_image(m_connection, drawable, static_cast<std::int16_t>(rect.x()),
                          static_cast<std::int16_t>(rect.y()), static_cast<std::uint16_t>(rect.width()),
                          static_cast<std::uint16_t>(rect.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment, 0),
        &error));
    if (error) {
        // BadMatch: the root shrank since its size was read; only this capture fails.
        const bool rectangleGone = error->error_code == XCB_MATCH;
        std::free(error);
        // Any error but BadMatch drops the segment and moves to GetImage for good.
        if (!rectangleGone) {
            releaseSegment();
            m_method = Method::GetImage;
        }
        return {};
    }
    if (!reply)
        return {};
    // The segment may be larger than this capture; convert() gets its whole length and reads only
    // `rect.size()` worth.
    return convert(m_memory, m_segmentSize, rect.size(), scaledTo);
}

QImage RootCapture::grabPlain(xcb_drawable_t drawable, const QRect& rect, const QSize& scaledTo)
{
    const XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<std::int16_t>(rect.x()),
                      static_cast<std::int16_t>(rect.y()), static_cast<std::uint16_t>(rect.width()),
                      static_cast<std::uint16_t>(rect.height()), ~0u),
        nullptr));
    if (!reply)
        return {};
    const int length = xcb_get_image_data_length(reply.get());
    // A negative length is passed on as 0.
    return convert(xcb_get_image_data(reply.get()), length > 0 ? static_cast<std::size_t>(length) : 0, rect.size(),
                   scaledTo);
}

QImage RootCapture::convert(const std::uint8_t* data, std::size_t length, const QSize& size,
                            const QSize& scaledTo) const
{
    // Scaling only when a size is asked for and differs: 1920x1080 asked as 480x270 goes through
    // scaledToRgb32, asked as 1920x1080 through toRgb32.
    if (!scaledTo.isEmpty() && scaledTo != size)
        return scaledToRgb32(data, length, size.width(), size.height(), m_format, scaledTo);
    return toRgb32(data, length, size.width(), size.height(), m_format);
}

bool RootCapture::ensureSegment(std::size_t bytes)
{
    // A segment at least as big is reused: after a 1920x1080 capture, a 640x480 one needs no new
    // segment.
    if (m_memory && m_segmentSize >= bytes)
        return true;
    releaseSegment();

    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void* memory = shmat(id, nullptr, 0);
    // shmat() signals failure with (void*)-1, not null; the ID is removed so the segment does not
    // outlive the process.
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const std::uint32_t segment = xcb_generate_id(m_connection);
    // xcb_request_check waits for the attach's outcome, so the removal below comes only after the
    // server has attached or refused.
    xcb_generic_error_t* error =
        xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, segment, static_cast<std::uint32_t>(id), 0));
    // Once the server has attached (or refused), the segment needs no name:
    // the system frees it when the last side detaches, even after a crash.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(memory);
        return false;
    }
    m_segment = segment;
    m_memory = static_cast<std::uint8_t*>(memory);
    m_segmentSize = bytes;
    return true;
}

void RootCapture::releaseSegment()
{
    if (!m_memory)
        return;
    xcb_shm_detach(m_connection, m_segment);
    // The flush sends the detach now instead of leaving it in the output buffer. m_segment is left
    // as is; it is read only while m_memory is set.
    xcb_flush(m_connection);
    shmdt(m_memory);
    m_memory = nullptr;
    m_segmentSize = 0;
}

}  // namespace desktop::x11
