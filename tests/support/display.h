#pragma once

// Helpers for tests that run on the test X server (scripts/test-display):
// DUMMY0 1280x800 at 0,0 is the primary monitor, DUMMY1 1920x1080 at 1280,0
// the secondary one. Every test starts with both monitors on.

#include <QImage>
#include <QRect>

#include <functional>

inline constexpr QRect primaryMonitorGeometry{0, 0, 1280, 800};
inline constexpr QRect secondaryMonitorGeometry{1280, 0, 1920, 1080};

// Turns the secondary monitor on or off through RandR, then processes Qt
// events until Qt's screens show the new layout. Records a test failure and
// returns false when xrandr fails or Qt does not follow within 10 s.
bool setSecondaryMonitor(bool on);

// True when Qt's screens are exactly the primary monitor, plus the
// secondary one when `secondaryOn`.
bool screensMatch(bool secondaryOn);

// Processes Qt events (deferred deletes included) until `condition` holds or
// `timeoutMs` passes; returns the condition's last value.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// The pixels on screen in `global` (global coordinates), which must lie on
// one screen. Records a test failure and returns a null image otherwise.
QImage grabScreenRect(QRect global);
