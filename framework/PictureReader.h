#pragma once

#include "Picture.h"

class QIODevice;

namespace fw {

// The largest picture the program loads: a side of at most this many pixels,
// and at most this many megabytes of 32-bit pixels. A file whose header claims
// more is refused before any pixel memory is taken, so a hostile or damaged
// file cannot exhaust memory.
inline constexpr int maxPictureSide = 16384;
inline constexpr int maxPictureMegabytes = 256;

// The picture in the device's bytes, in any format Qt's image readers know,
// recognised by its content (not by a file name). Nil when the bytes are no
// picture the readers can decode, or the picture is too large.
PicturePtr readPicture(QIODevice& device);

}  // namespace fw
