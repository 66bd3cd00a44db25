#pragma once

#include <string>

namespace fw {

// The folder for what lives only while the program runs (its lock and its
// socket): $XDG_RUNTIME_DIR, else a folder of the user's own in /tmp, made
// when missing. Only a folder the user owns and nobody else may enter will
// do: another user could otherwise plant a lock or a socket there that keeps
// the program from starting. Empty when neither will do.
std::string privateRuntimeFolder();

}  // namespace fw
