#pragma once

#include <QImage>

namespace artgen {

// A picture with its mask: the fill is opaque everywhere; the mask (black
// opaque, white transparent) gives it its shape. Both are the same size.
struct Artwork {
    QImage fill;
    QImage mask;
};

}  // namespace artgen
