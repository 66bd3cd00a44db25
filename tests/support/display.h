#pragma once

// Helpers for tests that run on the test X server (scripts/test-display):
// DUMMY0 1280x800 at 0,0 is the primary monitor, DUMMY1 1920x1080 at 1280,0
// the secondary one. Every test starts with both monitors on. Monitors are
// measured in device pixels, as X11 measures them; on a scaled desktop Qt's
// screens report their sizes divided by the scale.

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>

inline constexpr QRect primaryMonitorGeometry{0, 0, 1280, 800};
inline constexpr QRect secondaryMonitorGeometry{1280, 0, 1920, 1080};

// The monitors of the test server: the primary at 0,0 and the secondary
// beside it on the right, each in one of the server's modes (1280x800,
// 1920x1080); an empty size turns the secondary off.
struct MonitorLayout {
    QSize primary{1280, 800};
    QSize secondary{1920, 1080};
};

// Sets the monitors through RandR, then processes Qt events until Qt's
// screens show the new layout. Records a test failure and returns false when
// xrandr fails or Qt does not follow within 10 s.
bool setMonitorLayout(const MonitorLayout& layout);

// Asks RandR for the layout and returns at once, while the server and Qt
// are still taking it in; waitForMonitorLayout waits for Qt to show it.
bool requestMonitorLayout(const MonitorLayout& layout);
bool waitForMonitorLayout(const MonitorLayout& layout);

// True when Qt's screens are exactly the monitors of the layout.
bool monitorsAre(const MonitorLayout& layout);

// The usual layout with the secondary monitor on or off.
bool setSecondaryMonitor(bool on);
bool screensMatch(bool secondaryOn);

// Processes Qt events (deferred deletes included) until `condition` holds or
// `timeoutMs` passes; returns the condition's last value. The default is
// generous: on a loaded machine with two cores a window manager just started
// can take seconds to map a window.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000);

// The pixels on screen in `global` (global coordinates), which must lie on
// one screen. Records a test failure and returns a null image otherwise.
QImage grabScreenRect(QRect global);
