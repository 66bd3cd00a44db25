#pragma once

#include "Artwork.h"
#include "PadGeometry.h"

#include <QPainterPath>

namespace artgen {

// The outline of a pad: a wide head that carries the preview and, below it at
// the right, a stem that carries the lights and buttons. The space left of
// the stem is cut away.
QPainterPath padOutline(const PadGeometry& geometry);

// The pad's body in brushed graphite, with the preview well and the control
// panel pressed into it, and its mask.
Artwork paintPad(const PadGeometry& geometry);

}  // namespace artgen
