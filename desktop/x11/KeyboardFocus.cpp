#include "KeyboardFocus.h"

#include "XcbReply.h"

namespace desktop::x11 {
namespace {

// The focus on none, on the root, or on whichever window the pointer is in:
// no window of its own has the keyboard.
bool fellToTheDesktop(xcb_window_t focus, xcb_window_t root)
{
    return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == root;
}

bool isViewable(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_generic_error_t* error = nullptr;
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), &error));
    // A window that is gone answers with an error of its own.
    const XcbReply<xcb_generic_error_t> gone(error);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

KeyboardFocus inputFocus(xcb_connection_t* connection)
{
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus)
        return {};
    return {focus->focus, focus->revert_to};
}

void returnInputFocus(xcb_connection_t* connection, xcb_window_t root, const KeyboardFocus& focus,
                      xcb_timestamp_t time)
{
    if (fellToTheDesktop(focus.window, root) || !fellToTheDesktop(inputFocus(connection).window, root) ||
        !isViewable(connection, focus.window))
        return;
    // Checked: the window may still go before the server gets this.
    const xcb_void_cookie_t cookie = xcb_set_input_focus_checked(connection, focus.revertTo, focus.window, time);
    const XcbReply<xcb_generic_error_t> tooLate(xcb_request_check(connection, cookie));
}

}  // namespace desktop::x11
