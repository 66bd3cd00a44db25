#pragma once

#include <QRect>

// A stand-in for a video player: an override-redirect window over a screen
// or part of it, filled with a new colour 30 times a second by the X server
// itself, so that it costs the server little and this process nothing.
// Runs until killed. `where` is "screen1" (the whole secondary screen) or
// "main" (400x300 on the main screen, clear of the pad).
int runScreenPainter(int argc, char** argv, const char* where);

// What the painter covers, in device pixels; needs a QGuiApplication.
QRect paintedArea(const char* where);
