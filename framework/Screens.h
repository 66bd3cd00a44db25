#pragma once

namespace fw {

// One screen's place in global pixels and its colour depth.
struct ScreenInfo {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Depth = 0;
};

// Screen 0 is the main screen; the others follow from left to right, then top
// to bottom, so an index names the same monitor for as long as the set stays.
int ScreenCount();
// A screen that is not there reads as all zeros.
ScreenInfo Screen(int index);

}  // namespace fw
