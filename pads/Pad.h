#pragma once

#include "PadWindow.h"
#include "PictureKind.h"


// The small control pad: the preview at the top, the four input buttons in a
// column below it with a light to the left of each, and the Prefs, "+" (to
// the large pad) and About buttons to their right.
class Pad : public PadWindow {
public:
    void Layout() override;
    void CreateControls0() override;
    void BevelButton1_Action() override;
    void Event_Moved() override;
    void Event_Close() override;
    void MyMode() override;
    // The artwork whose size the pad takes in the current aspect ratio.
    static fw::PicturePtr fillForMode();
    // Choose the logo or the still in an open-file dialog.
    void AssignLogo();
    void AssignStill();

protected:
    QSize previewSize() const override;
    void controlPress(int index) override;

private:
    void assignPicture(int input, PictureKind kind, const QString& prompt, const QString& invalidMessage);
};
