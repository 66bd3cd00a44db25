#include "QtWindowSystem.h"

#include "QtScreenGrab.h"

namespace desktop::qt {

QImage QtWindowSystem::grab(const QRect& globalRect, const QSize& /*scaledTo*/)
{
    return grabScreens(globalRect);
}

}  // namespace desktop::qt
