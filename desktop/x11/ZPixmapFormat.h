#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>

namespace desktop::x11 {

// How a TrueColor or DirectColor visual lays out a pixel of a ZPixmap image.
struct ZPixmapFormat {
    int bitsPerPixel = 32;
    int scanlinePad = 32;
    std::uint32_t redMask = 0xff0000;
    std::uint32_t greenMask = 0x00ff00;
    std::uint32_t blueMask = 0x0000ff;
    // The server's byte order differs from this machine's.
    bool swapBytes = false;

    // Bytes per row of an image `width` pixels wide.
    std::size_t stride(int width) const;
    // True when toRgb32 can read this layout: 32 bits a pixel, 8-bit channels.
    bool isSupported() const;
};

// Converts ZPixmap data of `width` x `height` pixels into an opaque
// QImage::Format_RGB32 image. A null image when the layout is not supported or
// `length` is too short for the image.
QImage toRgb32(const std::uint8_t* data, std::size_t length, int width, int height, const ZPixmapFormat& format);

// The same data stretched over an opaque RGB32 image of `size`, read straight
// from `data` with no full-size copy: each target pixel averages two samples
// across the middle of the source area it covers. A preview a few hundred
// pixels across reads a small share of a 1920x1080 frame this way. A null
// image where toRgb32 gives one, or for an empty size.
QImage scaledToRgb32(const std::uint8_t* data, std::size_t length, int width, int height,
                     const ZPixmapFormat& format, const QSize& size);

}  // namespace desktop::x11
