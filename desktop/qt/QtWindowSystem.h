#pragma once

#include "desktop/WindowSystem.h"

namespace desktop::qt {

// Any platform without X11 (Wayland, the offscreen test platform): only what
// Qt's public API can do.
class QtWindowSystem : public WindowSystem {
public:
    // Qt cannot tell whether a platform honours window shapes.
    bool hasShapeMasks() const override { return false; }
    QImage grab(const QRect& globalRect, const QSize& scaledTo = {}) override;
    QString captureMethod() const override { return QStringLiteral("Qt"); }
    // Qt stacks a window only above or below all others.
    void stackBelow(QWindow& window, const QWindow& above) override;
};

}  // namespace desktop::qt
