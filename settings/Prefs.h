#pragma once

#include "PictureKind.h"
#include "framework/DragItem.h"
#include "framework/Window.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Line.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Slider.h"
#include "framework/controls/StaticText.h"
#include "framework/controls/TextField.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <string>

class Pad;

// The preferences window: the screens' resolution and depth, the transition
// speed, the aspect ratio, the logo and still pictures and the names of
// their buttons. Every change takes effect at once; nothing is written to
// the preferences file until the program quits.
class Prefs : public fw::Window {
public:
    // An element of the aspect-ratio control array RadioButton1.
    class RadioButton1 : public fw::RadioButton {
    public:
        explicit RadioButton1(int index) : fw::RadioButton(index) {}
    };

    // True once the window's Open has run: until then the aspect-ratio
    // buttons only set HDmode, so the selection made while the window is
    // built does not re-make the pads.
    bool OKtogo = false;

    // The controls, in the order the window makes them.
    fw::PushButton* PushButton1 = nullptr;
    fw::Canvas* Canvas1 = nullptr;
    fw::StaticText* StaticText2 = nullptr;
    fw::StaticText* Screen0Res = nullptr;
    fw::StaticText* StaticText3 = nullptr;
    fw::StaticText* Screen0Depth = nullptr;
    fw::StaticText* StaticText5 = nullptr;
    fw::StaticText* StaticText4 = nullptr;
    fw::StaticText* Screen1Res = nullptr;
    fw::StaticText* StaticText7 = nullptr;
    fw::StaticText* Screen1Depth = nullptr;
    fw::StaticText* StaticText9 = nullptr;
    fw::GroupBox* GroupBox2 = nullptr;
    fw::GroupBox* GroupBox3 = nullptr;
    fw::Slider* Slider1 = nullptr;
    fw::StaticText* StaticText6 = nullptr;
    fw::StaticText* StaticText8 = nullptr;
    fw::StaticText* StaticText11 = nullptr;
    // The slider's scale "0" to "10": StaticText14 to StaticText24.
    fw::StaticText* ScaleLabels[11] = {};
    fw::Canvas* Canvas2 = nullptr;
    fw::Canvas* Canvas3 = nullptr;
    fw::StaticText* StaticText12 = nullptr;
    fw::StaticText* StaticText13 = nullptr;
    fw::TextField* LogoName = nullptr;
    fw::TextField* StillName = nullptr;
    fw::StaticText* StaticText1 = nullptr;
    fw::StaticText* StaticText10 = nullptr;
    fw::Line* Line1 = nullptr;
    fw::Line* Line2 = nullptr;
    fw::GroupBox* GroupBox1 = nullptr;
    // The control array shares its class's name, so the class is named with
    // `class` where both are in scope.
    class RadioButton1* RadioButton1[2] = {};

    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void CreateControls1();

    void PushButton1_Action();
    void Canvas1_Open();
    void Slider1_Open();
    void Slider1_ValueChanged();
    void Canvas2_Open();
    void Canvas2_DropObject(fw::DragItem& item, int action);
    bool Canvas2_MouseDown(int x, int y);
    void Canvas2_Paint(fw::Graphics& g);
    void Canvas3_DropObject(fw::DragItem& item, int action);
    void Canvas3_Open();
    bool Canvas3_MouseDown(int x, int y);
    void Canvas3_Paint(fw::Graphics& g);
    void LogoName_TextChange();
    void StillName_TextChange();
    void RadioButton1_Open();
    void RadioButton1_Action(int index);
    void Event_Close() override;
    void Event_Open() override;

    // Stores the names typed so far into the shared state, as closing the
    // window does; touches no window.
    void storeNames();

protected:
    // The window has no close box; a close the window manager still asks for
    // (a key such as Alt+F4) does what OK does, so the pads' Prefs buttons
    // come up with it.
    void closeEvent(QCloseEvent* event) override;

private:
    // The inputs whose pictures the wells show, and the index of their
    // buttons on the pads.
    static constexpr int logoInput = 2;
    static constexpr int stillInput = 3;

    // The layout's helpers: each makes one control, adds it under its name
    // and gives it its place.
    fw::StaticText* makeText(const QString& name, QRect bounds, const QString& text, int size);
    fw::GroupBox* makeGroupBox(const QString& name, QRect bounds, const QString& caption);
    fw::Canvas* makeWell(const QString& name, QRect bounds);
    fw::TextField* makeNameField(const QString& name, QRect bounds, const QString& text);
    fw::Line* makeLine(const QString& name, QPoint from, QPoint to);

    // What both picture wells do, with the logo's or the still's names.
    void openWell(fw::Canvas& well);
    void dropOnWell(fw::DragItem& item, PictureKind kind);
    void clickWell(fw::Canvas& well, int input, void (Pad::*assign)());
    void paintWell(fw::Graphics& g, const fw::PicturePtr& picture) const;

    // A picture well's width in the current aspect ratio.
    static int wellWidth();

    // Makes both pads anew in the layout of the new aspect ratio.
    void rebuildPads();

    // The names as the window showed them when it opened.
    QString m_openedLogoName;
    QString m_openedStillName;
};
