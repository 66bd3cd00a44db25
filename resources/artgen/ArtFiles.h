#pragma once

#include <QImage>
#include <QString>

namespace artgen {

// Write a picture whatever the file's name says: PNG, BMP (uncompressed, so
// the program reads its own pictures at start-up with no decoding), or JPEG
// for the photographs. A failure is reported on stderr and returns false; a
// file is replaced whole or not at all.
bool writePng(const QImage& image, const QString& path);
bool writeBmp(const QImage& image, const QString& path);
bool writeJpeg(const QImage& image, const QString& path);

}  // namespace artgen
