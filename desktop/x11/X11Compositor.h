#pragma once

namespace desktop::x11 {

// A compositing manager owns the _NET_WM_CM_Sn selection of the screen it manages.
bool compositorRunning();

}  // namespace desktop::x11
