#include "App.h"
#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "OutputArea.h"
#include "PictureResources.h"
#include "desktop/Capture.h"
#include "desktop/WindowBackground.h"
#include "framework/Dialogs.h"
#include "framework/EventLoop.h"
#include "framework/Screens.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"

#include <QColor>
#include <initializer_list>
#include <optional>

namespace {

const QColor switchingLight(200, 200, 0);
const QColor lightOff(230, 230, 230);
const QColor selectedLight(0, 200, 0);

bool isInput(std::int32_t input) { return input >= 0 && input <= 3; }

// Light `input` on both pads, the small pad's first.
void setLight(std::int32_t input, const QColor& colour, bool repaintNow)
{
    for (PadWindow* pad : std::initializer_list<PadWindow*>{fw::instance<Pad>(), fw::instance<BigPad>()}) {
        pad->LED[input]->setFillColor(colour);
        if (repaintNow)
            pad->LED[input]->Refresh(true);
    }
}

// A still of what the audience sees now.
fw::PicturePtr freezeFrame()
{
    if (fw::ScreenCount() > 1)
        return desktop::captureDisplay(1);
    switch (Globals::CurrentBuffer) {
    case 0: {
        const QRect area = singleScreenOutputRect();
        return desktop::captureRect(area.left(), area.top(), area.width(), area.height());
    }
    case 1:
        return Globals::Buffer1Image;
    case 2:
        return Globals::Buffer2Image;
    default:
        return nullptr;
    }
}

fw::PicturePtr orNoPreview(const fw::PicturePtr& picture) { return picture ? picture : NoPreview(); }

// The picture of one of the four inputs.
fw::PicturePtr inputPicture(std::int32_t input)
{
    switch (input) {
    case 0:
        return Black();
    case 1:
        return freezeFrame();
    case 2:
        finishOpeningStartUpPictures();
        return orNoPreview(Globals::LogoBkgnd);
    default:
        finishOpeningStartUpPictures();
        return orNoPreview(Globals::StillBkgnd);
    }
}

void backToLive()
{
    switch (Globals::CurrentBuffer) {
    case 1:
        Globals::SetBuffer(1, false, Globals::TransitionType);
        break;
    case 2:
        // Buffer1 lies beneath Buffer2: nobody sees it go.
        Globals::SetBuffer(1, false, 0);
        Globals::SetBuffer(2, false, Globals::TransitionType);
        break;
    default:
        break;
    }
    Globals::CurrentBuffer = 0;
}

// The window that is hidden or beneath, which the next picture goes into,
// and the picture it paints; none for a state the switch does not know.
struct NextWindow {
    OutputWindow* window;
    fw::PicturePtr* picture;
};

std::optional<NextWindow> nextWindow()
{
    switch (Globals::CurrentBuffer) {
    case 0:
    case 2:
        return NextWindow{fw::instance<Buffer1>(), &Globals::Buffer1Image};
    case 1:
        return NextWindow{fw::instance<Buffer2>(), &Globals::Buffer2Image};
    default:
        return std::nullopt;
    }
}

// Makes the next window's picture visible: shows it, or, with Buffer1 beneath
// Buffer2, hides Buffer2.
void revealNextWindow(std::int32_t speed)
{
    switch (Globals::CurrentBuffer) {
    case 0:
        Globals::SetBuffer(1, true, speed);
        Globals::CurrentBuffer = 1;
        break;
    case 1:
        Globals::SetBuffer(2, true, speed);
        Globals::CurrentBuffer = 2;
        break;
    case 2:
        Globals::SetBuffer(2, false, speed);
        Globals::CurrentBuffer = 1;
        break;
    default:
        break;
    }
}

// The new picture always goes into the window that is hidden or beneath, so
// the change runs from the old picture straight to the new one. Buffer1
// beneath Buffer2 holds it before Buffer2 goes: the display shows Buffer1's
// old picture the moment Buffer2 goes, unless it already holds the new one.
void putOnOutput(const fw::PicturePtr& picture, std::int32_t speed)
{
    const std::optional<NextWindow> next = nextWindow();
    if (!next) {
        fw::MsgBox(QStringLiteral("Invalid Buffer!"));
        return;
    }
    *next->picture = picture;
    next->window->refreshPicture();
    revealNextWindow(speed);
}

// Freeze with more than one screen, where the window system can: screen 1
// is frozen straight into the next window, which is revealed at once, and
// the still is read for the window's own paint only after that. False, with
// nothing changed, where it cannot.
bool freezeIntoNextWindow()
{
    const std::optional<NextWindow> next = nextWindow();
    if (fw::ScreenCount() < 2 || !next || !next->window->freeze(outputRect()))
        return false;
    revealNextWindow(0);
    *next->picture = next->window->takeFrozen();
    next->window->refreshPicture();
    return true;
}

}  // namespace

void Globals::SelectInput(std::int32_t input, bool selected, bool useTransition)
{
    // The light turns yellow now and paints as soon as the event loop runs
    // (a fade's); it is painted at once only after the output has changed,
    // so that a cut reaches the audience first.
    if (isInput(input))
        setLight(input, switchingLight, false);

    if (!selected) {
        backToLive();
    } else if (!isInput(input)) {
        // No picture belongs to such an input: the output stays as it is.
        fw::MsgBox(QStringLiteral("Invalid Input Selection!"));
    } else if (input != 1 || !freezeIntoNextWindow()) {
        const std::int32_t speed = useTransition && input != 1 ? TransitionType : 0;
        putOnOutput(inputPicture(input), speed);
    }
    if (isInput(input))
        setLight(input, switchingLight, true);

    for (std::int32_t i = 0; i <= 3; ++i) {
        setLight(i, lightOff, false);
        fw::yieldToEventLoop();
    }
    if (selected && isInput(input))
        setLight(input, selectedLight, false);
}
