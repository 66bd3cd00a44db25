/*
 * Opens a borderless window over the area paintedArea picks and has the X server refill it with a
 * new solid colour every 33 ms, driven by a Qt timer. paintedArea needs the QGuiApplication that
 * runScreenPainter creates first, and the timer's lambda shares the connection, window, graphics
 * context and colour.
 */
#include "screen_painter.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

QRect paintedArea(const char* where)
{
    const auto screens = QGuiApplication::screens();
    // With fewer than two screens this falls back to the main-screen area, so the loop below
    // always finds a secondary screen.
    if (std::strcmp(where, "main") == 0 || screens.size() < 2)
        return {100, 100, 400, 300};
    // The screens left to right after the primary one, as the program numbers them.
    QScreen* secondary = nullptr;
    for (QScreen* screen : screens) {
        if (screen != QGuiApplication::primaryScreen() &&
            (!secondary || screen->geometry().x() < secondary->geometry().x()))
            secondary = screen;
    }
    const QRect logical = secondary->geometry();
    // Keeps the logical top-left but scales the size, so a 1920x1080 screen at ratio 2 gives
    // 3840x2160.
    return {logical.topLeft(), logical.size() * secondary->devicePixelRatio()};
}

int runScreenPainter(int argc, char** argv, const char* where)
{
    QGuiApplication app(argc, argv);
    const QRect area = paintedArea(where);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    // Values follow their mask bits' order: the background pixel, then override-redirect on, which
    // keeps the window manager from placing or decorating the window.
    const std::uint32_t windowValues[] = {screen->black_pixel, 1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<std::int16_t>(area.x()),
                      static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, windowValues);
    xcb_map_window(c, window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);

    QTimer frame;
    frame.setTimerType(Qt::PreciseTimer);
    std::uint32_t colour = 0;
    QObject::connect(&frame, &QTimer::timeout, [&] {
        // From 0 this gives 0x0a0b0c, then 0x141618, keeping 24 bits.
        colour = (colour + 0x0a0b0c) & 0xffffff;
        xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &colour);
        const xcb_rectangle_t whole{0, 0, static_cast<std::uint16_t>(area.width()),
                                    static_cast<std::uint16_t>(area.height())};
        xcb_poly_fill_rectangle(c, window, gc, 1, &whole);
        // Without the flush the requests would wait in the client buffer.
        xcb_flush(c);
    });
    frame.start(33);
    return app.exec();
}
