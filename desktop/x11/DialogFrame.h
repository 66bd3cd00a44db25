#pragma once

#include <xcb/xcb.h>

namespace desktop::x11 {

// Asks the window manager, before it maps `window`, for a frame that offers
// no minimize and no maximize.
void frameWithoutMinimizeOrMaximize(xcb_connection_t* connection, xcb_window_t window);

}  // namespace desktop::x11
