#pragma once

#include "OutputWindow.h"

// The upper output window, shown only over Buffer1. It paints
// Globals::Buffer2Image; each time it is painted it also reloads the still
// picture from the still file, as Buffer1 does for the logo.
class Buffer2 : public OutputWindow {
public:
    Buffer2();

    fw::Canvas* canvas1 = nullptr;

    void CreateControls0() override;
    void canvas1_Paint(fw::Graphics& g);
    void Event_Paint(fw::Graphics& g) override;

protected:
    fw::Canvas* outputCanvas() const override { return canvas1; }
    const fw::PicturePtr& outputPicture() const override;
};
