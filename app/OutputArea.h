#pragma once

#include <QRect>

// Where the audience's picture goes. With two or more screens it covers the
// whole of screen 1; with one screen the output windows shrink to a small
// rectangle at the top right of the main screen, which the preview and the
// Freeze input capture instead of screen 1.

// The single-screen output rectangle for the current aspect ratio: 320x240
// (4:3) or 427x240 (16:9), its right edge 4 pixels in from the main screen's
// width and its top 26 pixels below the main screen's top.
QRect singleScreenOutputRect();

// Where the output windows lie: the whole of screen 1 with two or more
// screens, else the single-screen rectangle. Read afresh at each call, so it
// follows the screens as they are now.
QRect outputRect();
