#pragma once

#include <functional>

class QObject;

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

// Runs `handler` whenever the screens change while the program runs: a screen
// added or removed, a new mode, a move, another main screen. It runs once Qt
// has taken in the whole change, once for the signals that one change brings,
// as an event of its own. It stops when `receiver` is destroyed.
void onScreensChanged(QObject* receiver, std::function<void()> handler);

}  // namespace fw
