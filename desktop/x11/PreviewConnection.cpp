#include "PreviewConnection.h"

namespace desktop::x11 {

xcb_connection_t* previewConnection()
{
    // Opened once, on the first call, and the same pointer (or nil) is returned ever after.
    static xcb_connection_t* const connection = [] {
        xcb_connection_t* opened = xcb_connect(nullptr, nullptr);
        // A failed xcb_connect still returns an object that xcb_disconnect must free; nil then
        // marks the failure.
        if (xcb_connection_has_error(opened)) {
            xcb_disconnect(opened);
            return static_cast<xcb_connection_t*>(nullptr);
        }
        return opened;
    }();
    return connection;
}

}  // namespace desktop::x11
