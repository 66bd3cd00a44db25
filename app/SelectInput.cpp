#include "App.h"
#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "OutputArea.h"
#include "PictureResources.h"
#include "desktop/Capture.h"
#include "framework/Dialogs.h"
#include "framework/EventLoop.h"
#include "framework/Screens.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"

#include <QColor>
#include <initializer_list>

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

// The new picture always goes into the window that is hidden or beneath, so
// the change runs from the old picture straight to the new one.
void putOnOutput(const fw::PicturePtr& picture, std::int32_t speed)
{
    switch (Globals::CurrentBuffer) {
    case 0:
        Globals::Buffer1Image = picture;
        fw::instance<Buffer1>()->refreshPicture();
        Globals::SetBuffer(1, true, speed);
        Globals::CurrentBuffer = 1;
        break;
    case 1:
        Globals::Buffer2Image = picture;
        fw::instance<Buffer2>()->refreshPicture();
        Globals::SetBuffer(2, true, speed);
        Globals::CurrentBuffer = 2;
        break;
    case 2:
        Globals::Buffer1Image = picture;
        // Held now: the display shows Buffer1's old picture the moment
        // Buffer2 goes, unless Buffer1 already holds the new one.
        fw::instance<Buffer1>()->refreshPicture();
        Globals::SetBuffer(2, false, speed);
        Globals::CurrentBuffer = 1;
        break;
    default:
        fw::MsgBox(QStringLiteral("Invalid Buffer!"));
        break;
    }
}

}  // namespace

void Globals::SelectInput(std::int32_t input, bool selected, bool useTransition)
{
    if (isInput(input))
        setLight(input, switchingLight, true);

    if (!selected) {
        backToLive();
    } else if (!isInput(input)) {
        // No picture belongs to such an input: the output stays as it is.
        fw::MsgBox(QStringLiteral("Invalid Input Selection!"));
    } else {
        const std::int32_t speed = useTransition && input != 1 ? TransitionType : 0;
        fw::PicturePtr picture;
        switch (input) {
        case 0:
            picture = Black();
            break;
        case 1:
            picture = freezeFrame();
            break;
        case 2:
            finishOpeningStartUpPictures();
            picture = orNoPreview(LogoBkgnd);
            break;
        case 3:
            finishOpeningStartUpPictures();
            picture = orNoPreview(StillBkgnd);
            break;
        }
        putOnOutput(picture, speed);
    }

    for (std::int32_t i = 0; i <= 3; ++i) {
        setLight(i, lightOff, false);
        fw::yieldToEventLoop();
    }
    if (selected && isInput(input))
        setLight(input, selectedLight, false);
}
