/*
 * Handles presses and file drops on the four input buttons, keeping each button the same on both
 * pads. A plain press makes the inputs exclusive and passes the choice to Globals::SelectInput. A
 * press with Control held goes to the pad's controlPress, which on either pad ends in the small
 * pad's assignPicture for the logo or the still. A JPEG dropped on the logo or still button is
 * taken as that picture.
 */
#include "App.h"
#include "BigPad.h"
#include "AssignedPicture.h"
#include "Globals.h"
#include "Pad.h"
#include "PictureResources.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/Keyboard.h"

namespace {

constexpr int logoInput = 2;
constexpr int stillInput = 3;

// Sets input button `index` on both pads, the small pad's first.
void setBothButtons(int index, bool down)
{
    fw::instance<Pad>()->InputButton[index]->setValue(down);
    fw::instance<BigPad>()->InputButton[index]->setValue(down);
}

}  // namespace

void PadWindow::InputButton_Open(int index) { InputButton[index]->AcceptFileDrop("image/jpeg"); }

void PadWindow::InputButton_Action(int index)
{
    if (fw::Keyboard::AsyncControlKey()) {
        controlPress(index);
        return;
    }
    if (InputButton[index]->Value()) {
        // A press that puts a button down first clears all four on both pads, so at most one shows
        // down; the buttons are set before the input is selected, while on release the input is
        // dropped before its buttons rise.
        for (int i = 0; i <= 3; ++i)
            setBothButtons(i, false);
        setBothButtons(index, true);
        Globals::SelectInput(index, true, true);
    } else {
        Globals::SelectInput(index, false, true);
        setBothButtons(index, false);
    }
}

void PadWindow::InputButton_DropObject(int index, fw::DragItem& item, int /*action*/)
{
    // Non-file drops, and any drop on Black or Freeze, are ignored.
    if (!item.FolderItemAvailable())
        return;
    if (index == logoInput)
        takeDroppedPicture(*item.FolderItem(), PictureKind::Logo);
    else if (index == stillInput)
        takeDroppedPicture(*item.FolderItem(), PictureKind::Still);
}

void Pad::controlPress(int index)
{
    if (index == logoInput)
        AssignLogo();
    else if (index == stillInput)
        AssignStill();
    else
        // Black and Freeze choose no picture: the press changes nothing, so
        // the button keeps agreeing with the other pad and the output.
        InputButton[index]->setValue(!InputButton[index]->Value());
}

void BigPad::controlPress(int index)
{
    if (index != logoInput && index != stillInput) {
        InputButton[index]->setValue(!InputButton[index]->Value());
        return;
    }
    // Leave the small pad's button as the same press there would have, and
    // this pad's as it was before the press.
    Pad* small = fw::instance<Pad>();
    // The assignment runs on the small pad, whose assignPicture reads its own button, so that
    // button is flipped here as if pressed there, and this pad's toggle is undone.
    small->InputButton[index]->setValue(!small->InputButton[index]->Value());
    InputButton[index]->setValue(!InputButton[index]->Value());
    if (index == logoInput)
        small->AssignLogo();
    else
        small->AssignStill();
}

void Pad::AssignLogo()
{
    assignPicture(logoInput, PictureKind::Logo,
                  QStringLiteral("Select the Graphic file to be used for the Logo."),
                  QStringLiteral("Invalid LOGO graphic file!"));
}

void Pad::AssignStill()
{
    assignPicture(stillInput, PictureKind::Still,
                  QStringLiteral("Select the Graphic file to be used for the Still."),
                  QStringLiteral("Invalid graphic file!"));
}

void Pad::assignPicture(int input, PictureKind kind, const QString& prompt, const QString& invalidMessage)
{
    finishOpeningStartUpPictures();
    try {
        // The audience keeps a still frame while the presenter chooses.
        if (!InputButton[input]->Value()) {
            // The button holds its state after the press. A Control press on a logo that was off
            // leaves it down, so the output is untouched. A press on a logo already on the output
            // leaves it up, so Freeze is selected and shown down on both pads.
            Globals::SelectInput(1, true, false);
            setBothButtons(1, true);
        }
        // Either way, the chosen input's button ends up raised on both pads, and stays so if the
        // dialog is cancelled.
        setBothButtons(input, false);
        BigPad* large = fw::instance<BigPad>();
        for (int i = 0; i <= 3; ++i) {
            // Every light on both pads is redrawn at once, before the dialog opens.
            LED[i]->Refresh(true);
            large->LED[i]->Refresh(true);
        }

        fw::OpenDialog dialog;
        dialog.setTitle(QStringLiteral("Select a Graphic File"));
        dialog.setActionButtonCaption(QStringLiteral("Select"));
        dialog.setPromptText(prompt);
        dialog.setFilter("image/jpeg");
        dialog.setInitialDirectory(fw::GetFolderItem(":graphics:", 0));
        const fw::FolderItemPtr chosen = dialog.ShowModal();
        // A cancelled dialog changes no picture, and Freeze stays selected if it was chosen above.
        if (!chosen)
            return;
        takeChosenPicture(*chosen, kind, invalidMessage);
    } catch (...) {
        // An exception from the selection, the dialog or the taking of the file sets that kind of
        // picture to NoPreview and tells the presenter.
        pictureOf(kind) = NoPreview();
        fw::MsgBox(QStringLiteral("Not able to open that graphic file."));
    }
}
