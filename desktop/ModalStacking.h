#pragma once

namespace desktop {

// While an application-modal dialog of the program is on the screen, the
// floating windows the presenter works with (the pads) step below it, so the
// whole dialog can be seen and clicked; once the last such dialog is gone
// they float above every window again. The output windows never move: below
// them the audience would see the desktop.
//
// Starts watching the program's dialogs; later calls do nothing.
void keepModalDialogsAboveFloatingPads();

// Brings the shown pads to the front of the desktop, or, while a modal dialog
// of the program is on the screen, that dialog with the pads just below it.
void bringPadsToFront();

}  // namespace desktop
