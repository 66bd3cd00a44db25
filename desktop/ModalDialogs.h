#pragma once

namespace desktop {

// The program's modal dialogs (the messages, the picture chooser) on the
// desktop. A window manager frames each as a dialog with nothing to minimize
// or maximize it. Once the last of them closes, the keyboard goes back to the
// window that had it before the first opened, the presenter's application
// most often, where nothing else took it meanwhile: with no window manager
// to see to that, it would fall to the desktop.
//
// Starts watching the program's dialogs; later calls do nothing.
void watchModalDialogs();

}  // namespace desktop
