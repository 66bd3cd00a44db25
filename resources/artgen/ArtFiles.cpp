/*
 * Encodes an image as PNG, BMP or JPEG through one shared helper. The helper writes into a
 * QSaveFile, so a failed open, encode or commit leaves any existing file as it was; the reason
 * goes to stderr and the call returns false.
 */
#include "ArtFiles.h"

#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

namespace artgen {

namespace {

// A quality of -1 asks QImageWriter for the format's default; only JPEG passes a number.
bool write(const QImage& image, const QString& path, const char* format, int quality)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "corvane_artgen: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "corvane_artgen: cannot encode %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    // Nothing replaces the target until commit succeeds; a failed encode returns before this
    // point, and the unfinished file is discarded.
    if (!file.commit()) {
        std::fprintf(stderr, "corvane_artgen: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

}  // namespace

bool writePng(const QImage& image, const QString& path)
{
    return write(image, path, "png", -1);
}

bool writeBmp(const QImage& image, const QString& path)
{
    return write(image, path, "bmp", -1);
}

bool writeJpeg(const QImage& image, const QString& path)
{
    // JPEG has no alpha, so the image is first made opaque RGB32.
    return write(image.convertToFormat(QImage::Format_RGB32), path, "jpeg", 92);
}

}  // namespace artgen
