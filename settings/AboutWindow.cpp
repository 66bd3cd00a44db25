/*
 * Builds and runs the About window. Layout gives it a fixed, centred modal frame with no close
 * box, CreateControls0 makes its five controls and binds their events to the handlers below, and
 * Event_Open fills in the two version texts. The desktop kit's version (MBSversion) starts hidden
 * and is shown by a mouse-down on the application version. OK hides it again, sets both pads'
 * About buttons up and closes the window.
 */
#include "AboutWindow.h"

#include "App.h"
#include "IconPicture.h"
#include "desktop/FullScreen.h"
#include "desktop/KitVersion.h"
#include "framework/Exceptions.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"

#include <QCloseEvent>

namespace {

// The window has a fixed size, and every control is placed in absolute pixels inside it.
constexpr int windowWidth = 320;
constexpr int windowHeight = 163;
const QColor versionColour(0x00, 0x00, 0x80);

}  // namespace

void AboutWindow::Layout()
{
    setFrame(FrameModalDialog);
    setTitle(QStringLiteral("About Corvane"));
    setCloseButton(false);
    placeCentredOnMainScreen(windowWidth, windowHeight);
    setResizeable(false);
    setVisibleAtOpen(true);
}

void AboutWindow::CreateControls0()
{
    Canvas1 = new fw::Canvas;
    addControl(Canvas1, QStringLiteral("Canvas1"));
    // The x of -15 puts part of the 128x128 icon past the window's left edge.
    Canvas1->setBounds(-15, 4, 128, 128);
    Canvas1->onOpen = [this] { Canvas1_Open(); };

    StaticText2 = new fw::StaticText;
    addControl(StaticText2, QStringLiteral("StaticText2"));
    StaticText2->setBounds(95, 60, 212, 85);
    StaticText2->setTextSize(12);
    StaticText2->setMultiline(true);
    StaticText2->setText(QStringLiteral("Decides what the audience sees on the second screen: its own desktop, "
                                        "black, a frozen frame, a logo or a still picture."));

    PushButton1 = new fw::PushButton;
    addControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setBounds(233, 129, 72, 20);
    PushButton1->setCaption(QStringLiteral("OK"));
    PushButton1->setTextSize(12);
    PushButton1->setDefault(true);
    PushButton1->setCancel(false);
    PushButton1->onAction = [this] { PushButton1_Action(); };

    VersionInfo = new fw::StaticText;
    addControl(VersionInfo, QStringLiteral("VersionInfo"));
    VersionInfo->setBounds(95, 6, 212, 26);
    VersionInfo->setText(QStringLiteral("Version"));
    VersionInfo->setTextSize(18);
    VersionInfo->setBold(true);
    VersionInfo->setItalic(true);
    VersionInfo->setTextColor(versionColour);
    VersionInfo->onMouseDown = [this](int x, int y) { return VersionInfo_MouseDown(x, y); };

    MBSversion = new fw::StaticText;
    addControl(MBSversion, QStringLiteral("MBSversion"));
    MBSversion->setBounds(95, 28, 180, 28);
    MBSversion->setText(QStringLiteral("Version"));
    MBSversion->setTextSize(9);
    MBSversion->setMultiline(true);
    // The qualified call runs RectControl's setVisible directly, never a version StaticText might
    // declare itself.
    MBSversion->RectControl::setVisible(false);
}

void AboutWindow::Canvas1_Open() { Canvas1->setBackdrop(IconPicture()); }

void AboutWindow::Event_Open()
{
    desktop::setHideOnFullScreen(this, false);
    App* app = App::instance();
    // Without the application object there is no version to show, so opening the window fails with
    // an exception instead.
    if (!app)
        throw fw::NilObjectException("About window: no application object");
    VersionInfo->setText(app->LongVersion());
    MBSversion->setText(desktop::kitVersion());
}

bool AboutWindow::VersionInfo_MouseDown(int /*x*/, int /*y*/)
{
    MBSversion->RectControl::setVisible(true);
    return false;
}

void AboutWindow::PushButton1_Action()
{
    // Both pads' About buttons are set up, and the kit version is hidden so the next open starts
    // with it hidden.
    fw::instance<Pad>()->AboutButton->setValue(false);
    fw::instance<BigPad>()->AboutButton->setValue(false);
    MBSversion->RectControl::setVisible(false);
    Close();
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    // The event is ignored so that the window's own Close(), reached through PushButton1_Action,
    // does the closing.
    event->ignore();
    PushButton1_Action();
}
