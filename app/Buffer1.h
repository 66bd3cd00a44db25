#pragma once

#include "OutputWindow.h"

// The lower output window. It paints Globals::Buffer1Image; each time it is
// painted it also reloads the logo picture from the logo file.
class Buffer1 : public OutputWindow {
public:
    Buffer1();

    fw::Canvas* Canvas1 = nullptr;

    void CreateControls0() override;
    void Canvas1_Paint(fw::Graphics& g);
    void Event_Paint(fw::Graphics& g) override;

protected:
    fw::Canvas* outputCanvas() const override { return Canvas1; }
    const fw::PicturePtr& outputPicture() const override;
};
