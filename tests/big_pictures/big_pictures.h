#pragma once

#include <QColor>
#include <QSize>

#include <cstdint>
#include <string>

// Pictures far larger than memory would hold whole, written row by row: a
// phone's photo of 100 or 200 megapixels costs a few megabytes to make.

namespace testpictures {

// Writes a JPEG of one colour at `path`, each pixel off it by up to `grain`
// in each channel as a photo's would be; false when it cannot be written.
bool writeSolidJpeg(const std::string& path, QSize size, QRgb colour, int grain = 0);

// A PNG of black pixels of the given bit depth and colour type (PNG's own
// numbers: 2 RGB, 6 RGBA), with an optional ancillary `extraChunk` (whole,
// with its length, type and CRC) before the pixels.
std::string blackPngBytes(QSize size, int bitDepth, int colourType, const std::string& extraChunk = {});

// One PNG chunk, with its length and CRC.
std::string pngChunk(const std::string& type, const std::string& data);

// The bytes of a zlib stream of `length` bytes of 'a'.
std::string deflatedLetters(std::int64_t length);

}  // namespace testpictures
