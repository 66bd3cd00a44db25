#pragma once

// A person's input through the X server (xdotool over XTEST), for the control
// tests of controls and windows: the events take the same path through Qt as a real mouse and keyboard.

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Runs xdotool with the arguments; records a test failure and returns false
// when it fails.
bool xdotool(const QStringList& arguments);

// Shows the widget's window and waits until the window is on the screen and
// has the input focus. Returns false (with a test failure) when it does not.
bool showOnScreen(QWidget* widget);

// Moves the pointer to `local` in the widget's coordinates (its centre when
// omitted) and clicks the left button there.
bool clickAt(QWidget* widget, QPoint local);
bool clickAt(QWidget* widget);

// Presses the left button at `from`, moves to `to` in steps and releases
// there (both in the widget's coordinates). `afterEachStep` runs after each
// move, the button still down, and may wait for the move to show.
bool dragFromTo(QWidget* widget, QPoint from, QPoint to, const std::function<void()>& afterEachStep = {});
// The same between two global positions, for a drag that moves the widget.
bool dragGlobal(QPoint from, QPoint to, const std::function<void()>& afterEachStep = {});

// Types the text into the window that has the input focus.
bool typeText(const QString& text);
