#pragma once

#include <QByteArray>
#include <QSize>

class QIODevice;

namespace fw {

// What a picture file's own structure says about the memory its decode takes,
// beyond the size Qt's readers report: read from the bytes before any decode.
struct PictureHeader {
    // The bytes are damaged or hostile in a way that no decode should try.
    bool refused = false;
    // The size the decoder draws the first frame into, when it is larger than
    // the frame itself (a GIF's logical screen).
    QSize canvas;
    // Memory the decoder takes beside the pixels: a PNG's largest ancillary
    // chunk, or the text a compressed one expands to; a multi-scan JPEG's
    // coefficient buffers.
    qint64 sideBytes = 0;
};

// Reads `format`'s structure from the start of `device` (random access) and
// puts the device back at the start. Formats it does not know give an empty
// header.
PictureHeader inspectPictureHeader(QIODevice& device, const QByteArray& format, qint64 budgetBytes);

}  // namespace fw
