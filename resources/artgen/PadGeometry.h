#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace artgen {

// Where a pad's controls sit on its artwork, in pixels from the top left.
// The artwork is painted around these places: the preview well under the
// preview, the recessed panel under the lights and buttons.
struct PadGeometry {
    QSize size;
    QRect preview;
    int lightLeft;
    int inputLeft;
    int smallButtonLeft;
    std::array<int, 4> rowTops;
    std::array<int, 3> smallButtonTops;

    QRect light(int row) const;
    QRect inputButton(int row) const;
    QRect smallButton(int index) const;
    // The smallest rectangle that holds every light and button.
    QRect controlBlock() const;
};

// The two pads in their two aspect ratios.
PadGeometry smallPad4x3();
PadGeometry smallPad16x9();
PadGeometry largePad4x3();
PadGeometry largePad16x9();

}  // namespace artgen
