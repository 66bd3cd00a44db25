#include "X11Compositor.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace desktop::x11 {

bool compositorRunning()
{
    auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = native ? native->connection() : nullptr;
    if (!connection)
        return false;
    // Every screen of the display has its own selection; Qt's default screen
    // is 0 here. An atom lives as long as the server, so once it exists one
    // round trip a call is enough; until then a compositor may still create it.
    static xcb_connection_t* atomConnection = nullptr;
    static xcb_atom_t selection = XCB_ATOM_NONE;
    if (atomConnection != connection || selection == XCB_ATOM_NONE) {
        const std::string name = "_NET_WM_CM_S0";
        const xcb_intern_atom_cookie_t atomCookie =
            xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str());
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
        if (!atom || atom->atom == XCB_ATOM_NONE)
            return false;
        atomConnection = connection;
        selection = atom->atom;
    }
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace desktop::x11
