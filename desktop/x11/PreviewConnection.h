#pragma once

#include <xcb/xcb.h>

namespace desktop::x11 {

// A connection of the live preview's own to the X server of $DISPLAY, beside
// Qt's. On Qt's connection a reader thread wakes, and wakes the GUI thread,
// for every event and every reply: with a video on the previewed screen that
// costs more than the preview's own work. On its own connection the preview
// reads its damage events when it ticks and waits for its one reply itself.
// Opened on first use and kept until the process ends, when the X server
// frees what was made on it. Nil when it cannot be opened.
xcb_connection_t* previewConnection();

}  // namespace desktop::x11
