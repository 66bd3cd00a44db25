/*
 * Gives both picture wells one behaviour. Each Canvas2 or Canvas3 handler forwards to a shared
 * helper with the logo's or the still's input, picture kind, Pad assign method or picture.
 */
#include "Prefs.h"

#include "AssignedPicture.h"
#include "Globals.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "pads/Pad.h"

namespace {

constexpr int wellHeight = 120;

}  // namespace

// The height is fixed at 120, so 160 gives 4:3 and 214 about 16:9 (120 × 16 / 9 ≈ 213).
int Prefs::wellWidth() { return Globals::HDmode ? 214 : 160; }

void Prefs::openWell(fw::Canvas& well)
{
    // Only JPEG files can be dropped onto a well.
    well.AcceptFileDrop("image/jpeg");
    well.setWidth(wellWidth());
}

void Prefs::dropOnWell(fw::DragItem& item, PictureKind kind)
{
    // A drop that carries no file is ignored.
    if (item.FolderItemAvailable())
        takeDroppedPicture(*item.FolderItem(), kind);
}

void Prefs::clickWell(fw::Canvas& well, int input, void (Pad::*assign)())
{
    // The window stays hidden while the pad's assign method runs and comes back after the well
    // repaints.
    Hide();
    // As a press on the small pad's button with Control held: the output
    // freezes while the picture is chosen only when that picture is on it.
    Pad* small = fw::instance<Pad>();
    small->InputButton[input]->setValue(!small->InputButton[input]->Value());
    (small->*assign)();
    well.Refresh(true);
    Show();
}

void Prefs::paintWell(fw::Graphics& g, const fw::PicturePtr& picture) const
{
    // The whole picture is scaled into the well's current width and its height of 120. A null
    // picture leaves the well blank.
    if (picture)
        g.DrawPicture(picture, 0, 0, wellWidth(), wellHeight, 0, 0, picture->Width(), picture->Height());
}

void Prefs::Canvas2_Open() { openWell(*Canvas2); }

void Prefs::Canvas2_DropObject(fw::DragItem& item, int /*action*/)
{
    dropOnWell(item, PictureKind::Logo);
}

bool Prefs::Canvas2_MouseDown(int /*x*/, int /*y*/)
{
    clickWell(*Canvas2, logoInput, &Pad::AssignLogo);
    return false;
}

void Prefs::Canvas2_Paint(fw::Graphics& g) { paintWell(g, Globals::LogoBkgnd); }

void Prefs::Canvas3_Open() { openWell(*Canvas3); }

void Prefs::Canvas3_DropObject(fw::DragItem& item, int /*action*/)
{
    dropOnWell(item, PictureKind::Still);
}

bool Prefs::Canvas3_MouseDown(int /*x*/, int /*y*/)
{
    clickWell(*Canvas3, stillInput, &Pad::AssignStill);
    return false;
}

void Prefs::Canvas3_Paint(fw::Graphics& g) { paintWell(g, Globals::StillBkgnd); }
