#pragma once

#include "Picture.h"

#include <QByteArray>
#include <QSize>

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
//
// With a non-empty `shownSize`, the size the picture will be stretched over, a
// picture wider or taller than that is decoded to no more than that width and
// height, each side on its own: stretched over `shownSize` it looks the same,
// and an 8000x8000 photo shown on a 1920x1080 screen takes 8 MB instead of
// 244 MB. The size limits above still apply to the file's own size.
//
// A `likelyFormat` ("bmp") is tried before the content decides: recognising
// a picture by its content first asks every image format plug-in, and loading
// them costs the program's start-up a few milliseconds.
PicturePtr readPicture(QIODevice& device, const QSize& shownSize = {}, const QByteArray& likelyFormat = {});

}  // namespace fw
