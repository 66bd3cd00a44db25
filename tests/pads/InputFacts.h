#pragma once

// What the input-button tests share: the inputs by their buttons' index, the
// colours the selection lights show, and the test pictures' colours.

#include <QColor>

namespace inputs {

constexpr int black = 0;
constexpr int freeze = 1;
constexpr int logo = 2;
constexpr int still = 3;
// No input selected: the audience sees the live desktop.
constexpr int none = -1;

const QColor lightOff(230, 230, 230);
const QColor lightSelected(0, 200, 0);

const QRgb logoColour = qRgb(255, 0, 0);
const QRgb stillColour = qRgb(0, 0, 255);

}  // namespace inputs
