#include "DialogFrame.h"

#include "XcbReply.h"

#include <array>
#include <cstring>

namespace desktop::x11 {
namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

void frameWithoutMinimizeOrMaximize(xcb_connection_t* connection, xcb_window_t window)
{
    // Window managers read the Motif hints Qt sets (no minimize, no maximize),
    // but openbox heeds them only for the border and the title: it offers
    // minimize and maximize on every dialog. It takes both away from a
    // toolbar, which it frames with a title and a close button, focuses and
    // lets the user move and resize as a dialog. A window manager that knows
    // no toolbar goes on to the dialog.
    const std::array<xcb_atom_t, 2> types{atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                          atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
    const xcb_atom_t property = atom(connection, "_NET_WM_WINDOW_TYPE");
    if (property == XCB_ATOM_NONE || types[0] == XCB_ATOM_NONE || types[1] == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(types.size()), types.data());
}

}  // namespace desktop::x11
