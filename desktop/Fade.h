#pragma once

class QWidget;

namespace desktop {

// How long a fade at a transition speed lasts, in seconds: 0 and below are a
// cut, 1 (fast) is a fifth of a second, each step adds as much, and 10 (slow)
// or anything above it takes two seconds.
double fadeSeconds(int speed);

// Whether window opacity can show: only a compositing manager blends windows.
bool canFade();

// Shows the window, fading it in over the given time, counted from when a
// hidden window is first on the screen. Returns at once; the fade runs on. A
// fade already running on the window goes on from where it stands.
void fadeIn(QWidget* window, double seconds);

// Fades the window out over the given time, then hides it. Returns once the
// window is hidden; meanwhile paints and timers run but user input waits.
void fadeOut(QWidget* window, double seconds);

}  // namespace desktop
