#pragma once

#include <QImage>
#include <QSize>

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace desktop::x11 {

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
    // the result is false, as it is when the window is gone or its pixel
    // layout is not one this class writes.
    bool set(xcb_window_t window, const QImage& picture, const QSize& size, bool send);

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

    xcb_connection_t* m_connection;
    // Most recently used last; a few pictures at most, each a full screen.
    std::vector<Held> m_held;
};

}  // namespace desktop::x11
