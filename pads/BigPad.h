#pragma once

#include "PadWindow.h"

// The large control pad: the small pad's controls around a 320-pixel-wide
// preview, with "-" (to the small pad) in place of "+".
class BigPad : public PadWindow {
public:
    void Layout() override;
    void CreateControls0() override;
    void BevelButton1_Action() override;
    void Event_Moved() override;
    void Event_Close() override;
    void MyMode() override;

protected:
    QSize previewSize() const override;
    void controlPress(int index) override;
};
