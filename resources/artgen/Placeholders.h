#pragma once

#include <QImage>

namespace artgen {

// Shown where a picture is missing and as the pads' first preview frame: a
// crossed-out screen and the words "No Preview" on dark grey. 640x480, so it
// stays sharp in the pads' previews and passable on a full output screen.
QImage paintNoPreview();

// The output's black: every pixel 0, 0, 0.
QImage paintBlack();

}  // namespace artgen
