#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace desktop::x11 {

class RootCapture;
struct ZPixmapFormat;

// Pictures kept on the X server as windows' background pixmaps. The server
// paints a window's background the moment the window is mapped or uncovered,
// before the client hears of it: a window whose picture is its background
// shows that picture with no paint by the client in the way. A picture is
// sent once at each window size and kept for the next time it is shown.
class WindowBackgrounds {
public:
    explicit WindowBackgrounds(xcb_connection_t* connection);
    ~WindowBackgrounds();
    WindowBackgrounds(const WindowBackgrounds&) = delete;
    WindowBackgrounds& operator=(const WindowBackgrounds&) = delete;

    // Makes `picture`, stretched over `size`, the window's background, and
    // repaints what of the window is on the screen with it; a null picture
    // makes the background black. `size` is the window's size as it is, or as
    // it is about to be: a window shown after a move is resized on the server
    // only as it is mapped. A picture the server does not hold yet is sent
    // only with `send`; without, the window is left with no background and
    // the result is false, as it is when the window was gone when first
    // met or its pixel layout is not one this class writes.
    bool set(xcb_window_t window, const QImage& picture, const QSize& size, bool send);

    // Makes `rootRect` of `reader`'s root window, as it is now, the
    // background of the window, which must be of that size (as `size` in
    // set()): the server copies
    // the pixels, so nothing waits for a read or a send. False, and the
    // window left as it was, where the server cannot.
    bool freeze(xcb_window_t window, const QRect& rootRect, const RootCapture& reader);
    // The pixels the last freeze() copied, read back from the server now as
    // a premultiplied ARGB image that set() then finds held; a null image
    // when none are waiting or the server gives none.
    QImage takeFrozen(RootCapture& reader);

private:
    // A picture at one window size: a pixmap, or for a picture of one
    // colour no pixmap but that colour.
    struct Held {
        qint64 key;
        QSize size;
        std::uint8_t depth;
        xcb_pixmap_t pixmap;
        std::uint32_t colour;
    };

    // The picture at this size and depth, sent now unless held or not to be sent.
    const Held* heldFor(const QImage& picture, const QSize& size, std::uint8_t depth, xcb_window_t window,
                        bool send);
    // A new pixmap of `size` for windows like `window`, the picture stretched over it.
    xcb_pixmap_t sendPixmap(const QImage& picture, const QSize& size, std::uint8_t depth, xcb_window_t window);
    bool canWrite(std::uint8_t depth) const;
    // The window's depth; none when the window is gone.
    std::optional<std::uint8_t> depthOf(xcb_window_t window);
    // Lets go of a still freeze() made that was never read.
    void dropFrozen();
    // Keeps `held`, letting go of the least recently used picture beyond a few.
    void hold(const Held& held);
    // `rootRect` of the root window, the windows on it included, into
    // `target`, a pixmap of the root's depth.
    void copyFromRoot(xcb_pixmap_t target, const QRect& rootRect, xcb_window_t root);
    // The same into a 32-bit pixmap, through RENDER; false where the server
    // cannot, or the still could not be read back as the root is.
    bool composeFromRoot(xcb_pixmap_t target, const QRect& rootRect, const xcb_screen_t& screen,
                         const ZPixmapFormat& rootLayout);

    xcb_connection_t* m_connection;
    // What freeze() made and takeFrozen() has not read yet: the window's
    // background pixmap.
    struct Frozen {
        xcb_pixmap_t pixmap;
        QSize size;
        std::uint8_t depth;
    };
    std::optional<Frozen> m_frozen;
    // Most recently used last; a few pictures at most, each a full screen.
    std::vector<Held> m_held;
    // The depth of each window met so far, asked of the server once: a
    // window's depth never changes, and a cut should wait for no reply.
    std::vector<std::pair<xcb_window_t, std::uint8_t>> m_depths;
};

}  // namespace desktop::x11
