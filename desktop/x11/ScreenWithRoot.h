#pragma once

#include <xcb/xcb.h>

namespace desktop::x11 {

// The screen of the display whose root window is `root`, or nil.
const xcb_screen_t* screenWithRoot(xcb_connection_t* connection, xcb_window_t root);

}  // namespace desktop::x11
