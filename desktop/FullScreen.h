#pragma once

class QWidget;

namespace desktop {

// Whether the window hides while another application shows full screen.
//
// On X11 nothing hides a window because another application went full screen:
// that application's window covers its own monitor only, and windows of a
// floating WindowGroup stay in front of it, since they bypass the window
// manager. So `false`, the setting the program uses, holds as it is, and
// `true` has nothing to turn on; neither changes the window.
// Throws fw::NilObjectException for no window.
void setHideOnFullScreen(QWidget* window, bool hide);

}  // namespace desktop
