#pragma once

namespace fw {

struct Keyboard {
    // Whether the Control key is down at this moment, asked of the window
    // system, not a state recorded with the last input event.
    static bool AsyncControlKey();
};

}  // namespace fw
