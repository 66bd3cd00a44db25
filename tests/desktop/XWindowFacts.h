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

    // The atoms of an ATOM-list property, such as _NET_WM_STATE.
    bool propertyHolds(const char* property, const char* value) const
    {
        const xcb_atom_t wanted = atom(value);
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_window, atom(property), XCB_ATOM_ATOM, 0, 64),
            nullptr));
        if (!reply || wanted == XCB_ATOM_NONE)
            return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
        for (int i = 0; i < count; ++i)
            if (atoms[i] == wanted)
                return true;
        return false;
    }

private:
    template <typename T>
    using Reply = desktop::x11::XcbReply<T>;

    xcb_atom_t atom(const char* name) const
    {
        const QByteArray bytes(name);
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(bytes.size()), bytes.constData()),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window;
};
