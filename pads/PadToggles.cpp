#include "BigPad.h"
#include "Pad.h"
#include "settings/AboutWindow.h"
#include "settings/Prefs.h"

namespace {

// The pad whose toggles follow this pad's: the large pad for the small one,
// the small pad for the large one.
PadWindow& otherPad(const PadWindow& pad)
{
    if (dynamic_cast<const Pad*>(&pad))
        return *fw::instance<BigPad>();
    return *fw::instance<Pad>();
}

// Closes the window if it is open; a window that is not open is not made
// just to be closed.
template <class W>
void closeIfOpen()
{
    if (fw::isOpen<W>())
        fw::instance<W>()->Close();
}

}  // namespace

void PadWindow::PrefsButton_Action()
{
    if (PrefsButton->Value()) {
        otherPad(*this).PrefsButton->setValue(true);
        fw::instance<Prefs>()->ShowWithin(this, -1);
    } else {
        closeIfOpen<Prefs>();
        otherPad(*this).PrefsButton->setValue(false);
    }
}

void PadWindow::AboutButton_Action()
{
    if (AboutButton->Value()) {
        otherPad(*this).AboutButton->setValue(true);
        fw::instance<AboutWindow>()->Show();
    } else {
        closeIfOpen<AboutWindow>();
        otherPad(*this).AboutButton->setValue(false);
    }
}
