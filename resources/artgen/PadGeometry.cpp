/*
 * Places each control from a few numbers. A row's light and input button share one top. Lights and
 * input buttons have fixed sizes. The small-button column has a wider first button. The four
 * factory functions give each pad's numbers in field order: size, preview, the three left edges,
 * row tops, then small-button tops.
 */
#include "PadGeometry.h"

namespace artgen {

namespace {

constexpr QSize lightSize{12, 33};
constexpr QSize inputButtonSize{62, 33};
constexpr QSize prefsButtonSize{28, 16};
constexpr QSize squareButtonSize{16, 16};

}  // namespace

QRect PadGeometry::light(int row) const
{
    // at() throws std::out_of_range for a row outside 0 to 3; smallButton does the same outside 0
    // to 2.
    return {QPoint(lightLeft, rowTops.at(row)), lightSize};
}

QRect PadGeometry::inputButton(int row) const
{
    return {QPoint(inputLeft, rowTops.at(row)), inputButtonSize};
}

QRect PadGeometry::smallButton(int index) const
{
    // Index 0 is 28x16; indexes 1 and 2 are 16-pixel squares.
    return {QPoint(smallButtonLeft, smallButtonTops.at(index)), index == 0 ? prefsButtonSize : squareButtonSize};
}

QRect PadGeometry::controlBlock() const
{
    // A null QRect adds nothing to a union, so the first rectangle becomes the block.
    QRect block;
    for (int row = 0; row < int(rowTops.size()); ++row)
        block |= light(row) | inputButton(row);
    for (int index = 0; index < int(smallButtonTops.size()); ++index)
        block |= smallButton(index);
    return block;
}

PadGeometry smallPad4x3()
{
    // Rows are 38 apart and small buttons 23 apart, the same on every pad.
    return {{142, 300}, {6, 3, 128, 96}, 28, 36, 103, {113, 151, 189, 227}, {113, 136, 159}};
}

PadGeometry smallPad16x9()
{
    // This pad is 42 wider than the 4:3 one, and its preview and all three left edges move right
    // by the same 42.
    return {{184, 300}, {6, 3, 171, 96}, 70, 78, 145, {113, 151, 189, 227}, {113, 136, 159}};
}

PadGeometry largePad4x3()
{
    return {{334, 448}, {6, 5, 320, 240}, 220, 228, 295, {261, 299, 337, 375}, {261, 284, 307}};
}

PadGeometry largePad16x9()
{
    // The preview is 60 shorter than on the large 4:3 pad, so the height and every top are 60
    // less.
    return {{334, 388}, {6, 5, 320, 180}, 220, 228, 295, {201, 239, 277, 315}, {201, 224, 247}};
}

}  // namespace artgen
