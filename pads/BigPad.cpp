/*
 * Builds and lays out the large pad, whose controls stand in one fixed column beside a
 * 320-pixel-wide preview whose height follows the aspect ratio. CreateControls0 makes every
 * control at its 4:3 place, and MyMode, run from the Open event, shapes the pad to its artwork and
 * moves the controls to the current rows. The moved and close handlers keep Globals::PadLeft and
 * PadTop at the small pad's corner, not this pad's. The "-" button hands the preview over to the
 * small pad.
 */
#include "BigPad.h"

#include "Globals.h"
#include "Pad.h"
#include "PadPlacement.h"
#include "PictureResources.h"
#include "framework/Application.h"

namespace {

// Where the rows of controls stand: in the layout (4:3), and in 16:9, whose
// lower preview moves them 60 pixels up.
struct Rows {
    // 240 in 4:3 and 180 in 16:9, so the 320-wide preview keeps each ratio: 320 by 240 and 320 by
    // 180.
    int previewHeight;
    int rowTops[4];
    int smallButtonTops[3];
};
constexpr Rows rows4x3{240, {261, 299, 337, 375}, {261, 284, 307}};
constexpr Rows rows16x9{180, {201, 239, 277, 315}, {201, 224, 247}};

// Chosen afresh on each call, so MyMode and previewSize follow the current Globals::HDmode.
const Rows& currentRows() { return Globals::HDmode ? rows16x9 : rows4x3; }

constexpr int previewWidth = 320;
constexpr int lightLeft = 220;
constexpr int inputLeft = 228;
constexpr int smallButtonLeft = 295;

}  // namespace

void BigPad::Layout() { applyWindowLayout(CorvanePadBigFill(), 334, 448); }

void BigPad::CreateControls0()
{
    // Always the 4:3 rows; MyMode moves each control to the rows of the current aspect ratio.
    const Rows& r = rows4x3;
    makeLight(1, lightLeft, r.rowTops[1]);
    makeInputButton(1, inputLeft, r.rowTops[1], QStringLiteral("Freeze"));
    makeLight(0, lightLeft, r.rowTops[0]);
    makeInputButton(0, inputLeft, r.rowTops[0], QStringLiteral("Black"));
    makeLight(3, lightLeft, r.rowTops[3]);
    makeInputButton(3, inputLeft, r.rowTops[3], QStringLiteral("Still"));
    makeLight(2, lightLeft, r.rowTops[2]);
    makeInputButton(2, inputLeft, r.rowTops[2], QStringLiteral("Logo"));
    makePreview(6, 5, previewWidth, r.previewHeight);
    makeTimer();
    makePrefsButton(smallButtonLeft, r.smallButtonTops[0]);
    makeSizeButton(smallButtonLeft, r.smallButtonTops[1], QStringLiteral("-"),
                   QStringLiteral("Change to Small Preview"));
    makeAboutButton(smallButtonLeft, r.smallButtonTops[2]);
}

void BigPad::MyMode()
{
    // The placement below uses largePadOffset and anyTop, so only the main screen's right and
    // bottom edges limit where this pad goes.
    const fw::PicturePtr mask = Globals::HDmode ? CorvanePadBigMaskHD() : CorvanePadBigMask();
    const fw::PicturePtr fill = Globals::HDmode ? CorvanePadBigFillHD() : CorvanePadBigFill();
    // Placed before it takes the artwork's size, so the limits are those of
    // the layout's size in both aspect ratios.
    placePad(*this, largePadOffset, QSize(Width(), Height()), anyTop);
    shapeTo(fill, mask);
    setWidth(fill->Width());
    setHeight(fill->Height());
    placeOutputWindows();

    // Only tops change here, because the columns are the same in both ratios; for example, row 0
    // moves from 261 to 201 in 16:9.
    const Rows& r = currentRows();
    Canvas1->setHeight(r.previewHeight);
    for (int i = 0; i < 4; ++i)
        LED[i]->setTop(r.rowTops[i]);
    for (int i = 0; i < 4; ++i)
        InputButton[i]->setTop(r.rowTops[i]);
    PrefsButton->setTop(r.smallButtonTops[0]);
    BevelButton1->setTop(r.smallButtonTops[1]);
    AboutButton->setTop(r.smallButtonTops[2]);
}

QSize BigPad::previewSize() const { return {previewWidth, currentRows().previewHeight}; }

void BigPad::Event_Moved()
{
    keepInsideMainScreen();
    // (150, 88) in 16:9 and (192, 148) in 4:3; a large pad dragged to (100, 50) in 4:3 records,
    // and moves the small pad to, (292, 198).
    const QPoint offset = moveOffset(Globals::HDmode);
    Globals::PadLeft = Left() + offset.x();
    Globals::PadTop = Top() + offset.y();
    Pad* small = fw::instance<Pad>();
    small->setLeft(Globals::PadLeft);
    small->setTop(Globals::PadTop);
}

void BigPad::Event_Close()
{
    // Adds largePadOffset in both aspect ratios, where Event_Moved uses the 16:9 offset in 16:9.
    Globals::PadLeft = Left() + largePadOffset.x();
    Globals::PadTop = Top() + largePadOffset.y();
    if (!Globals::NoQuit)
        fw::Quit(0);
}

void BigPad::BevelButton1_Action()
{
    Pad* small = fw::instance<Pad>();
    // The small pad takes the frame and the timer before it is shown, and it is shown before this
    // pad hides.
    handOverTo(*small);
    Globals::PadSize = 1;
    small->Show();
    Hide();
}
