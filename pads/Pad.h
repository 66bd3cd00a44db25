#pragma once

#include "PadWindow.h"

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

protected:
    QSize previewSize() const override;
};
