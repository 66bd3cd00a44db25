#include "PreviewWindow.h"

#include "ScreenWithRoot.h"
#include "desktop/DevicePixels.h"

#include <QWidget>

#include <cstdlib>

namespace desktop::x11 {

PreviewWindow::PreviewWindow(xcb_connection_t* connection, xcb_connection_t* qtConnection, ServerScaler& scaler,
                             QWidget& widget)
    : m_connection(connection), m_qtConnection(qtConnection), m_scaler(scaler), m_widget(widget)
{
}

PreviewWindow::~PreviewWindow()
{
    if (m_window != XCB_WINDOW_NONE)
        xcb_destroy_window(m_connection, m_window);
    releasePixmap();
    xcb_flush(m_connection);
}

QImage PreviewWindow::grabAndShow(const QRect& globalRect, const QSize& scaledTo)
{
    QWidget* top = m_widget.window();
    // A window Qt has not made yet shows nothing; making it here would come
    // before the widget's first show.
    if (scaledTo.isEmpty() || !top->testAttribute(Qt::WA_WState_Created)) {
        hide();
        return {};
    }
    const QPoint position = (QPointF(m_widget.mapTo(top, QPoint(0, 0))) * top->devicePixelRatioF()).toPoint();
    if (!place(static_cast<xcb_window_t>(top->winId()), position, scaledTo)) {
        hide();
        return {};
    }
    m_scaler.scaleInto(toDevicePixels(globalRect), scaledTo, m_picture);
    // The server keeps the background pixmap itself, not a copy: a clear
    // shows what was just drawn into it.
    xcb_clear_area(m_connection, 0, m_window, 0, 0, 0, 0);
    if (!m_mapped) {
        xcb_map_window(m_connection, m_window);
        m_mapped = true;
    }
    // The read sends it all in one go.
    QImage pixels = m_scaler.read(m_pixmap, scaledTo);
    if (pixels.isNull())
        hide();
    return pixels;
}

void PreviewWindow::hide()
{
    if (m_mapped)
        xcb_unmap_window(m_connection, m_window);
    m_mapped = false;
    // Also sends what came before on the connection ahead of a picture taken
    // on Qt's instead.
    xcb_flush(m_connection);
}

bool PreviewWindow::place(xcb_window_t parent, const QPoint& position, const QSize& size)
{
    if (parent != m_parent) {
        m_parent = parent;
        m_window = XCB_WINDOW_NONE;
        m_mapped = false;
    }
    const bool resized = size != m_size;
    if (resized) {
        releasePixmap();
        if (!m_scaler.createPixmap(size, m_pixmap, m_picture))
            return false;
        m_size = size;
    }
    if (m_window == XCB_WINDOW_NONE) {
        const xcb_screen_t* screen = screenWithRoot(m_connection, m_scaler.root());
        if (!screen)
            return false;
        // The parent comes from Qt's connection: the server must have made it
        // before it takes a request of this one naming it.
        std::free(xcb_get_input_focus_reply(m_qtConnection, xcb_get_input_focus(m_qtConnection), nullptr));
        // The root's visual, whatever the top-level window's (a translucent
        // pad's has alpha): the pixmap is of the root's depth. The colormap
        // and border must then be given, not copied from the parent.
        m_window = xcb_generate_id(m_connection);
        const std::uint32_t values[] = {m_pixmap, 0, screen->default_colormap};
        xcb_create_window(m_connection, screen->root_depth, m_window, parent, static_cast<std::int16_t>(position.x()),
                          static_cast<std::int16_t>(position.y()), static_cast<std::uint16_t>(size.width()),
                          static_cast<std::uint16_t>(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_COLORMAP, values);
        m_position = position;
        return true;
    }
    if (resized) {
        const std::uint32_t background = m_pixmap;
        xcb_change_window_attributes(m_connection, m_window, XCB_CW_BACK_PIXMAP, &background);
    }
    if (resized || position != m_position) {
        const std::uint32_t geometry[] = {static_cast<std::uint32_t>(position.x()),
                                          static_cast<std::uint32_t>(position.y()),
                                          static_cast<std::uint32_t>(size.width()),
                                          static_cast<std::uint32_t>(size.height())};
        xcb_configure_window(m_connection, m_window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             geometry);
        m_position = position;
    }
    return true;
}

void PreviewWindow::releasePixmap()
{
    if (m_picture == XCB_NONE)
        return;
    // Straight on the connection: the scaler may be gone when the window is.
    xcb_render_free_picture(m_connection, m_picture);
    xcb_free_pixmap(m_connection, m_pixmap);
    m_pixmap = XCB_PIXMAP_NONE;
    m_picture = XCB_NONE;
    m_size = {};
}

}  // namespace desktop::x11
