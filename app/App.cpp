#include "App.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "PictureResources.h"
#include "desktop/ModalStacking.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "settings/AboutWindow.h"
#include "settings/Prefs.h"

App* App::instance() { return static_cast<App*>(fw::currentApplication()); }

void App::Event_Open()
{
    const fw::PicturePtr black = Black();
    Globals::StillBkgnd = black;
    Globals::LogoBkgnd = black;
    Globals::Buffer1Image = black;
    Globals::Buffer2Image = black;

    OpenPrefs();

    fw::instance<Pad>()->snapshot = NoPreview();
    fw::instance<BigPad>()->snapshot = NoPreview();

    PadWindow* inUse;
    if (Globals::PadSize == 1) {
        fw::instance<BigPad>()->Hide();
        fw::instance<BigPad>()->Timer1->setMode(0);
        inUse = fw::instance<Pad>();
    } else {
        fw::instance<Pad>()->Hide();
        fw::instance<Pad>()->Timer1->setMode(0);
        inUse = fw::instance<BigPad>();
    }

    fw::instance<Buffer1>()->setVisible(false);
    fw::instance<Buffer2>()->setVisible(false);

    // The logo and the still decode on workers once the pad has painted, so
    // that a large photo never holds the pad up; OpenLogo and OpenStill take
    // them, in this order, as they come in.
    openPicturesAfterFirstPaint(inUse);
}


void App::bringToFront() { desktop::bringPadsToFront(); }

bool App::Preferences_Action()
{
    Prefs* prefs = fw::instance<Prefs>();
    prefs->ShowWithin(fw::instance<Pad>(), -1);
    fw::instance<Pad>()->PrefsButton->setValue(true);
    return false;
}

bool App::AboutMenu_Action()
{
    fw::instance<AboutWindow>()->Show();
    return false;
}
