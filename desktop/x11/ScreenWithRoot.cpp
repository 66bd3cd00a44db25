/*
 * Finds the screen whose root window is `root` by walking the connection's setup data; null when
 * no screen has it.
 */
#include "ScreenWithRoot.h"

namespace desktop::x11 {

const xcb_screen_t* screenWithRoot(xcb_connection_t* connection, xcb_window_t root)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it)) {
        if (it.data->root == root)
            return it.data;
    }
    return nullptr;
}

}  // namespace desktop::x11
