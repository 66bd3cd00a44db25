#pragma once

#include <cstdlib>
#include <memory>

namespace desktop::x11 {

// xcb hands replies and errors over in malloc'd memory.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace desktop::x11
