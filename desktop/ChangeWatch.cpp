/*
 * Hands out the change watch the current window system provides.
 */
#include "ChangeWatch.h"

#include "WindowSystem.h"

namespace desktop {

std::unique_ptr<ChangeWatch> watchChanges()
{
    return windowSystem().watchChanges();
}

}  // namespace desktop
