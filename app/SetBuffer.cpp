#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "desktop/Fade.h"
#include "desktop/PadsAboveOutput.h"
#include "framework/Dialogs.h"

namespace {

// Showing returns at once while the fade runs on; hiding waits for its fade.
// Showing raises the window too, so Buffer2 covers Buffer1; the pads it
// overlaps go back above it.
void showOrHide(fw::Window& window, bool show, std::int32_t speed)
{
    if (show) {
        desktop::fadeIn(&window, desktop::fadeSeconds(speed));
        desktop::raisePadsAbove(window);
    } else {
        desktop::fadeOut(&window, desktop::fadeSeconds(speed));
    }
}

}  // namespace

void Globals::SetBuffer(std::int32_t buffer, bool show, std::int32_t speed)
{
    if (buffer == 1) {
        showOrHide(*fw::instance<Buffer1>(), show, speed);
    } else if (buffer == 2) {
        showOrHide(*fw::instance<Buffer2>(), show, speed);
    } else if (show || buffer != 0) {
        fw::MsgBox(QStringLiteral("Invalid Buffer Selection!"));
    }
}
