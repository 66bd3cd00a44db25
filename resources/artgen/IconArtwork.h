#pragma once

#include "Artwork.h"

namespace artgen {

// The 128x128 program icon: the small pad in miniature, standing in the left
// part of the square with a soft shadow. Its windows hide the icon's left
// edge and draw lines from the pad's right side, so the pad keeps to the
// middle and ends near x 84.
Artwork paintIcon();

// The icon as the desktop's icon themes take it: size x size pixels, its
// shape in the alpha channel.
QImage themeIcon(const Artwork& icon, int size);

}  // namespace artgen
