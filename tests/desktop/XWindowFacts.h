#pragma once

#include "desktop/x11/XcbReply.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

// What the X server knows of a widget's native window, read straight from it.
class XWindowFacts {
public:
    // QWidget::winId() can name a window that Qt has replaced after new window
    // flags (Qt 6.4); the QWindow's id is the live one.
    explicit XWindowFacts(const QWidget& widget)
        : m_connection(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()),
          m_window(widget.windowHandle() ? static_cast<xcb_window_t>(widget.windowHandle()->winId()) : 0)
    {
    }

    bool overrideRedirect() const
    {
        const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, m_window), nullptr));
        return attributes && attributes->override_redirect;
    }

    bool viewable() const
    {
        const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, m_window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // Global geometry of the window as the server has it.
    QRect geometry() const
    {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr));
        if (!geometry)
            return {};
        const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, m_window, geometry->root, 0, 0), nullptr));
        if (!origin)
            return {};
        return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
    }

    // Bits per pixel of the window's visual: 32 when it has an alpha channel.
    int depth() const
    {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr));
        return geometry ? geometry->depth : 0;
    }

    xcb_window_t id() const { return m_window; }

    // The windows a WINDOW-list property of the root window names, as the
    // window manager keeps them: _NET_ACTIVE_WINDOW, _NET_CLIENT_LIST.
    static std::vector<xcb_window_t> rootWindows(const char* property)
    {
        xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom(connection, property), XCB_ATOM_WINDOW, 0, 1024),
            nullptr));
        if (!reply)
            return {};
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        return {windows, windows + xcb_get_property_value_length(reply.get()) / sizeof(xcb_window_t)};
    }

private:
    template <typename T>
    using Reply = desktop::x11::XcbReply<T>;

    static xcb_atom_t atom(xcb_connection_t* connection, const char* name)
    {
        const QByteArray bytes(name);
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(bytes.size()), bytes.constData()),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window;
};
