/*
 * Rejects a missing window and otherwise leaves the window as it is, whatever the hide flag.
 */
#include "FullScreen.h"

#include "framework/Exceptions.h"

namespace desktop {

void setHideOnFullScreen(QWidget* window, bool /*hide*/)
{
    if (!window)
        throw fw::NilObjectException("setHideOnFullScreen: no window");
}

}  // namespace desktop
