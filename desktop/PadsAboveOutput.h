#pragma once

class QWidget;

namespace desktop {

// The pads stay in front of the output windows where the two overlap. With
// one screen the output is a small rectangle on the main screen, where the
// presenter works with the pads: a pad beneath it could not be reached, and
// Black could not be turned off from its own button. Where they do not
// overlap, the stacking is left as it is (a pad that stepped below one of the
// program's dialogs stays there). Each call sends at most a raise per pad and
// waits for no answer from the window system.

// After `output`, an output window, was shown or raised, or moved while
// shown: each shown pad that it overlaps goes above it.
void raisePadsAbove(const QWidget& output);

// After `pad` was shown or moved: it goes above the shown output windows it
// overlaps.
void raiseAboveOutputWindows(QWidget& pad);

}  // namespace desktop
