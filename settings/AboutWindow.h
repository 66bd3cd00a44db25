#pragma once

#include "framework/Window.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/StaticText.h"

// The About window: the program icon, the application's version and a few
// lines about the program; a click on the version shows the desktop layer's
// version beneath it.
class AboutWindow : public fw::Window {
public:
    fw::Canvas* Canvas1 = nullptr;
    fw::StaticText* StaticText2 = nullptr;
    fw::PushButton* PushButton1 = nullptr;
    fw::StaticText* VersionInfo = nullptr;
    fw::StaticText* MBSversion = nullptr;

    void Layout() override;
    void CreateControls() override { CreateControls0(); }
    void CreateControls0();
    void Canvas1_Open();
    void PushButton1_Action();
    bool VersionInfo_MouseDown(int x, int y);
    void Event_Open() override;

protected:
    // The window has no close box; a close the window manager still asks for
    // (a key such as Alt+F4) does what OK does, so the pads' About buttons
    // come up with it.
    void closeEvent(QCloseEvent* event) override;
};
