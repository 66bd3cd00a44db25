#pragma once

#include <QRect>
#include <QSize>

#include <xcb/render.h>
#include <xcb/xcb.h>
#include <xcb/xcb_renderutil.h>

#include <cstdint>
#include <cstdlib>

// The least a preview tick can cost when the server scales: a rectangle of
// the root composited through a scaling transform into a small pixmap, then
// one read of that pixmap. Set up once, as a preview would; no conversion, no
// picture, no paint.
class RenderFloor {
public:
    RenderFloor(xcb_connection_t* c, const QRect& rect, const QSize& size) : m_c(c), m_size(size)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_render_query_pict_formats_reply_t* formats = xcb_render_util_query_formats(c);
        const xcb_render_pictvisual_t* visual =
            formats ? xcb_render_util_find_visual_format(formats, screen->root_visual) : nullptr;
        if (!visual)
            return;
        const std::uint32_t includeInferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
        m_source = xcb_generate_id(c);
        xcb_render_create_picture(c, m_source, screen->root, visual->format, XCB_RENDER_CP_SUBWINDOW_MODE,
                                  &includeInferiors);
        xcb_render_set_picture_filter(c, m_source, 8, "bilinear", 0, nullptr);
        const auto fixed = [](double value) { return static_cast<xcb_render_fixed_t>(value * 65536); };
        xcb_render_set_picture_transform(
            c, m_source,
            {fixed(double(rect.width()) / size.width()), 0, fixed(rect.x()), 0,
             fixed(double(rect.height()) / size.height()), fixed(rect.y()), 0, 0, fixed(1)});
        m_pixmap = xcb_generate_id(c);
        xcb_create_pixmap(c, screen->root_depth, m_pixmap, screen->root, static_cast<std::uint16_t>(size.width()),
                          static_cast<std::uint16_t>(size.height()));
        m_target = xcb_generate_id(c);
        xcb_render_create_picture(c, m_target, m_pixmap, visual->format, 0, nullptr);
    }
    ~RenderFloor()
    {
        if (!isValid())
            return;
        xcb_render_free_picture(m_c, m_target);
        xcb_free_pixmap(m_c, m_pixmap);
        xcb_render_free_picture(m_c, m_source);
        xcb_flush(m_c);
    }
    RenderFloor(const RenderFloor&) = delete;
    RenderFloor& operator=(const RenderFloor&) = delete;

    // False when the server has no RENDER format for the root window.
    bool isValid() const { return m_source != XCB_NONE; }

    // One small picture; its pixels are dropped.
    void tick()
    {
        const auto width = static_cast<std::uint16_t>(m_size.width());
        const auto height = static_cast<std::uint16_t>(m_size.height());
        xcb_render_composite(m_c, XCB_RENDER_PICT_OP_SRC, m_source, XCB_NONE, m_target, 0, 0, 0, 0, 0, 0, width,
                             height);
        std::free(xcb_get_image_reply(
            m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_pixmap, 0, 0, width, height, ~0u), nullptr));
    }

private:
    xcb_connection_t* m_c;
    QSize m_size;
    xcb_render_picture_t m_source = XCB_NONE;
    xcb_pixmap_t m_pixmap = XCB_NONE;
    xcb_render_picture_t m_target = XCB_NONE;
};
