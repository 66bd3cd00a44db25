#pragma once

class QWidget;

namespace desktop {

// A window of the program that blocks input to all its other windows.
bool isModalDialog(const QWidget& widget);

// A modal dialog on the screen other than `leaving`, or nil.
const QWidget* otherModalDialog(const QWidget& leaving);

}  // namespace desktop
