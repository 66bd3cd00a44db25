#pragma once

#include "Picture.h"

#include <QByteArray>
#include <QSize>

class QIODevice;

namespace fw {

// The budget of one picture's decode: the decoder, its working copies and the
// decoded picture together take at most this many megabytes, whatever the
// file's bytes say. A file whose header promises more is refused before any
// pixel memory is taken, so a hostile or damaged file cannot exhaust memory.
inline constexpr int maxPictureMegabytes = 256;
// The longest side of a decoded picture.
inline constexpr int maxPictureSide = 16384;

// The picture in the device's bytes (random access), in any format Qt's image
// readers know, recognised by its content (not by a file name). Nil when the
// bytes are no picture the readers can decode, or its decode would pass the
// budget.
//
// With a non-empty `shownSize`, the size the picture will be stretched over, a
// picture wider or taller than that is decoded to no more than that width and
// height, each side on its own: stretched over `shownSize` it looks the same.
// The budget applies to what that decode takes: a JPEG decodes straight at a
// smaller size, so a 16320x12240 photo shown on a 1920x1080 screen takes about
// 30 MB; a PNG is decoded whole before it is scaled, so a huge one is refused.
//
// A `likelyFormat` ("bmp") is tried before the content decides: recognising
// a picture by its content first asks every image format plug-in, and loading
// them costs the program's start-up a few milliseconds.
PicturePtr readPicture(QIODevice& device, const QSize& shownSize = {}, const QByteArray& likelyFormat = {});

}  // namespace fw
