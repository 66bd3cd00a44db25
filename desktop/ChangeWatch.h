#pragma once

#include <QRect>

#include <memory>

namespace desktop {

// Tells whether anything was drawn on a part of the desktop, so that a
// preview skips taking a picture of a screen that looks as it did, however
// busy the other screens are.
class ChangeWatch {
public:
    virtual ~ChangeWatch() = default;

    // True when something was drawn on `area` (global pixels, as Qt counts
    // them) since the last call that answered true, and on the first call.
    // Call it before taking the picture of `area`: every drawing the picture
    // misses answers the next call true. A call that answers true forgets the
    // drawing elsewhere too, so a caller that moves to another area takes its
    // picture once regardless.
    virtual bool takeChange(const QRect& area) = 0;
};

// A watch on the running application's desktop. Where the window system cannot
// tell, every call answers true.
std::unique_ptr<ChangeWatch> watchChanges();

}  // namespace desktop
