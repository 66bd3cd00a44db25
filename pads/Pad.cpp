/*
 * Builds and lays out the small pad, whose preview height and control rows stay put while the
 * columns move right in 16:9 for its wider artwork. CreateControls0 makes each control in its 4:3
 * column, and MyMode shapes the pad, places it at the recorded corner and moves the columns. The
 * moved handler records this pad's own corner in Globals::PadLeft and PadTop and drags the large
 * pad along. The "+" button hands the preview to the large pad.
 */
#include "Pad.h"

#include "BigPad.h"
#include "Globals.h"
#include "PadPlacement.h"
#include "PictureResources.h"
#include "framework/Application.h"

namespace {

// Where the columns of controls stand: in the layout (4:3), and in 16:9,
// whose wider artwork moves them 42 pixels to the right.
struct Columns {
    // With the fixed height of 96, a width of 128 gives 4:3 and 171 gives about 16:9.
    int previewWidth;
    int lightLeft;
    int inputLeft;
    int smallButtonLeft;
};
constexpr Columns columns4x3{128, 28, 36, 103};
constexpr Columns columns16x9{171, 70, 78, 145};

const Columns& currentColumns() { return Globals::HDmode ? columns16x9 : columns4x3; }

constexpr int previewHeight = 96;
constexpr int rowTops[4] = {113, 151, 189, 227};
constexpr int smallButtonTops[3] = {113, 136, 159};
// A pad placed above this is put at the bottom of the main screen instead.
constexpr int highestTop = 26;
// The switch to the large pad keeps the large pad's top at least this low.
constexpr int largePadHighestTop = 38;

}  // namespace

void Pad::Layout() { applyWindowLayout(CorvanePadFillSD(), 142, 300); }

void Pad::CreateControls0()
{
    // Always the 4:3 columns; MyMode moves the left edges to the current ones.
    const Columns& c = columns4x3;
    makeLight(2, c.lightLeft, rowTops[2]);
    makeLight(1, c.lightLeft, rowTops[1]);
    makeLight(0, c.lightLeft, rowTops[0]);
    makeLight(3, c.lightLeft, rowTops[3]);
    makePreview(6, 3, c.previewWidth, previewHeight);
    makeTimer();
    makePrefsButton(c.smallButtonLeft, smallButtonTops[0]);
    makeSizeButton(c.smallButtonLeft, smallButtonTops[1], QStringLiteral("+"),
                   QStringLiteral("Change to Large Preview"));
    makeAboutButton(c.smallButtonLeft, smallButtonTops[2]);
    makeInputButton(1, c.inputLeft, rowTops[1], QStringLiteral("Freeze"));
    makeInputButton(0, c.inputLeft, rowTops[0], QStringLiteral("Black"));
    // Logo and Still start with no caption; the Open event sets them from Globals::LogoButtonText
    // and StillButtonText.
    makeInputButton(3, c.inputLeft, rowTops[3], QString());
    makeInputButton(2, c.inputLeft, rowTops[2], QString());
}

void Pad::MyMode()
{
    const fw::PicturePtr mask = Globals::HDmode ? CorvanePadMask() : CorvanePadMaskSD();
    const fw::PicturePtr fill = fillForMode();
    // Shaped and sized before the placement, so placePad limits the pad by its artwork, while
    // BigPad places itself first.
    shapeTo(fill, mask);
    setWidth(fill->Width());
    setHeight(fill->Height());
    // With a zero offset, the recorded corner is this pad's own; a top above 26 or below the
    // bottom limit goes to the bottom of the main screen.
    placePad(*this, QPoint(0, 0), QSize(Width(), Height()), highestTop);
    placeOutputWindows();

    const Columns& c = currentColumns();
    // Every column moves 42 pixels right in 16:9; for example, the lights move from 28 to 70.
    Canvas1->setWidth(c.previewWidth);
    for (IndicatorLight* light : LED)
        light->setLeft(c.lightLeft);
    for (InputButtonControl* button : InputButton)
        button->setLeft(c.inputLeft);
    PrefsButton->setLeft(c.smallButtonLeft);
    BevelButton1->setLeft(c.smallButtonLeft);
    AboutButton->setLeft(c.smallButtonLeft);
}

fw::PicturePtr Pad::fillForMode() { return Globals::HDmode ? CorvanePadFill() : CorvanePadFillSD(); }

QSize Pad::previewSize() const { return {currentColumns().previewWidth, previewHeight}; }

void Pad::Event_Moved()
{
    keepInsideMainScreen();
    // Recorded first, because the large pad follows it. In 4:3, a pad dragged to (800, 500) puts
    // the large pad at (608, 352); in 16:9, at (650, 412).
    Globals::PadLeft = Left();
    Globals::PadTop = Top();
    const QPoint offset = moveOffset(Globals::HDmode);
    BigPad* large = fw::instance<BigPad>();
    large->setLeft(Globals::PadLeft - offset.x());
    large->setTop(Globals::PadTop - offset.y());
}

void Pad::Event_Close()
{
    Globals::PadLeft = Left();
    Globals::PadTop = Top();
    Globals::SetBuffer(Globals::CurrentBuffer, false, Globals::TransitionType);
    if (!Globals::NoQuit)
        fw::Quit(0);
}

void Pad::BevelButton1_Action()
{
    BigPad* large = fw::instance<BigPad>();
    handOverTo(*large);
    Globals::PadSize = 2;
    // Tested with largePadOffset in both ratios. With PadTop 150, 150 - 148 = 2 lies above 38, so
    // the large pad's top becomes 38.
    if (Globals::PadTop - largePadOffset.y() < largePadHighestTop)
        large->setTop(largePadHighestTop);
    large->Show();
    Hide();
}
