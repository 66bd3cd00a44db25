#pragma once

// A stored position that would put the small pad wholly off every screen (a
// damaged preferences file, a monitor that is gone for good) leaves the
// presenter with no pad to touch. Such a position goes back to the first-run
// corner, the bottom-right of the main screen; a position that leaves any
// part of the pad on a screen stays for the pads' own placement rules.
void bringBackOffScreenPad();
