#pragma once

#include <QPoint>
#include <QSize>

#include <limits>

namespace fw {
class Window;
}

// Where the pads and the output windows go. Globals::PadLeft and PadTop hold
// the small pad's corner whichever pad is in use; the large pad's corner lies
// up and to the left of it by an offset.

// The offset that places a new large pad, that the large pad's closing adds
// back, and that the switch to the large pad tests the top edge with; the
// same in both aspect ratios.
inline constexpr QPoint largePadOffset{192, 148};

// The offset with which the pads' Moved handlers keep the two pads' bottom-right
// corners together: the difference of the artwork sizes.
QPoint moveOffset(bool hdMode);

// For placePad: a top may lie anywhere above the bottom limit.
inline constexpr int anyTop = std::numeric_limits<int>::min();

// Places `pad` at the small pad's corner less `offset`, reading PadLeft
// before the window moves and PadTop after its Left is set. A window of
// `size` may not pass the main screen's right or bottom edge; there it goes
// to that edge, as it does when its top lies above `highestTop`.
void placePad(fw::Window& pad, QPoint offset, QSize size, int highestTop);

// Puts both output windows over the whole of screen 1 (or the single-screen
// rectangle), hides both with a cut and records that the output is live.
void placeOutputWindows();
