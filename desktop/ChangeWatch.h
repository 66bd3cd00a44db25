#pragma once

#include <memory>

namespace desktop {

// Tells whether anything was drawn on the desktop, so that a preview skips
// taking a picture of screens that look as they did.
class ChangeWatch {
public:
    virtual ~ChangeWatch() = default;

    // True when something was drawn since the last call that answered true, and
    // on the first call. Call it before taking the picture: every drawing the
    // picture misses answers the next call true.
    virtual bool takeChange() = 0;
};

// A watch on the running application's desktop. Where the window system cannot
// tell, every call answers true.
std::unique_ptr<ChangeWatch> watchChanges();

}  // namespace desktop
