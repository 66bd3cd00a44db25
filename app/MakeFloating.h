#pragma once

#include <memory>

namespace desktop {
class WindowGroup;
}
namespace fw {
class Window;
}

// Puts `w` into a new window group at the desktop's window level for the
// level key, and hands the group back in `group` (stored there before the
// group is set up). The program's windows pass
// desktop::WindowGroup::PopUpMenuLevelKey, which floats them above every
// ordinary window, other applications' included; the caller keeps the group
// for as long as the window lives.
void MakeFloating(fw::Window* w, int level, std::shared_ptr<desktop::WindowGroup>& group);
