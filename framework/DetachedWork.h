#pragma once

#include <functional>

namespace fw {

// Runs `work` on a thread of its own that nobody joins: work that may wait on
// a file system that stops answering holds only that thread, never the GUI
// thread nor the program's exit. `work` handles its own failures.
void runDetached(std::function<void()> work);

// Some detached work has not returned yet. The program then ends without
// running static destructors (fw::run), which that work may still use.
bool detachedWorkRunning();

}  // namespace fw
