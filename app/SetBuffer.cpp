#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "framework/Dialogs.h"

namespace {

// Every change is a cut for now, whatever the speed.
void showOrHide(fw::Window& window, bool show)
{
    if (show)
        window.Show();  // raises it too, so Buffer2 covers Buffer1
    else
        window.Hide();
}

}  // namespace

void Globals::SetBuffer(std::int32_t buffer, bool show, std::int32_t /*speed*/)
{
    if (buffer == 1) {
        showOrHide(*fw::instance<Buffer1>(), show);
    } else if (buffer == 2) {
        showOrHide(*fw::instance<Buffer2>(), show);
    } else if (show || buffer != 0) {
        fw::MsgBox(QStringLiteral("Invalid Buffer Selection!"));
    }
}
