#pragma once

#include "desktop/WindowSystem.h"

#include <xcb/xcb.h>

namespace desktop::x11 {

// The X input focus: which window the keyboard goes to.
KeyboardFocus inputFocus(xcb_connection_t* connection);

// Sets the input focus back to `focus` when it fell to no window since (the
// server reverts it to the root or to none when the window that had it goes)
// and the window of `focus` is still on the screen, stamped with `time` (the
// server's time of an event; 0: now).
void returnInputFocus(xcb_connection_t* connection, xcb_window_t root, const KeyboardFocus& focus,
                      xcb_timestamp_t time);

}  // namespace desktop::x11
