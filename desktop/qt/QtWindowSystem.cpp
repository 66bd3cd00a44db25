/*
 * Does the window system's work with Qt alone: pictures come through grabScreens, and stacking
 * only lowers.
 */
#include "QtWindowSystem.h"

#include "QtScreenGrab.h"

#include <QWindow>

namespace desktop::qt {

// `scaledTo` goes unused; the picture never comes scaled.
QImage QtWindowSystem::grab(const QRect& globalRect, const QSize& /*scaledTo*/)
{
    return grabScreens(globalRect);
}

void QtWindowSystem::stackBelow(QWindow& window, const QWindow& /*above*/)
{
    window.lower();
}

}  // namespace desktop::qt
