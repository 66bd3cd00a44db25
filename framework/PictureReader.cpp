#include "PictureReader.h"

#include "PictureHeader.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace fw {
namespace {

constexpr qint64 budgetBytes = qint64(maxPictureMegabytes) * 1024 * 1024;

qint64 pixels(const QSize& size) { return qint64(size.width()) * size.height(); }

// The size to decode a picture of `size` at, for a picture shown stretched
// over `shownSize`; `size` and the result are in the file's own orientation,
// before any turn the file asks for.
QSize decodedSize(const QSize& size, QSize shownSize, QImageIOHandler::Transformations turn)
{
    if (turn & QImageIOHandler::TransformationRotate90)
        shownSize.transpose();
    return size.boundedTo(shownSize);
}

// What decoding a picture of `full` pixels (its frame drawn on its canvas) to
// `result` pixels takes at most, in bytes.
qint64 decodeBytes(const QByteArray& format, QImage::Format pixelFormat, const QSize& full, const QSize& result,
                   const PictureHeader& header)
{
    constexpr int bytes32 = 4;
    if (format == "jpeg" && result != full) {
        // libjpeg decodes straight at n/8 of the full size, the smallest n
        // that still covers the result; Qt scales that copy to the result.
        const double factor = std::min(double(full.width()) / result.width(), double(full.height()) / result.height());
        const int eighths = std::clamp(int(std::ceil(8 / factor)), 1, 8);
        const QSize coarse((full.width() * eighths + 7) / 8, (full.height() * eighths + 7) / 8);
        return (pixels(coarse) + pixels(result)) * bytes32 + header.sideBytes;
    }
    const qint64 depth = std::max(bytes32, QImage::toPixelFormat(pixelFormat).bitsPerPixel() / 8);
    // Qt's GIF reader keeps a second canvas for the frames' disposal.
    const int canvases = format == "gif" ? 2 : 1;
    // The whole picture, a 32-bit copy of it (converted, or premultiplied for
    // scaling), and the scaled result.
    const qint64 scaled = result == full ? 0 : pixels(result) * bytes32;
    return pixels(full) * (depth * canvases + bytes32) + scaled + header.sideBytes;
}

}  // namespace

PicturePtr readPicture(QIODevice& device, const QSize& shownSize, const QByteArray& likelyFormat)
{
    // Qt's own limit is a second line for what the estimate below misses.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(maxPictureMegabytes);
        return true;
    }();
    Q_UNUSED(limited);

    // The format first (the likely one, else by the content), then what the
    // file's structure says, before the reader reads past the header.
    const QByteArray format = QImageReader(&device, likelyFormat).format();
    if (format.isEmpty())
        return nullptr;
    const PictureHeader header = inspectPictureHeader(device, format, budgetBytes);
    if (header.refused)
        return nullptr;

    QImageReader reader(&device, format);
    reader.setAutoTransform(true);
    const QSize claimed = reader.size();
    // A picture whose size is unknown before the decode has no cost to check.
    if (!claimed.isValid() || claimed.isEmpty())
        return nullptr;
    const QSize full = claimed.expandedTo(header.canvas);
    const QSize result = shownSize.isEmpty() ? full : decodedSize(full, shownSize, reader.transformation());
    if (result.width() > maxPictureSide || result.height() > maxPictureSide
        || decodeBytes(format, reader.imageFormat(), full, result, header) > budgetBytes)
        return nullptr;
    if (result != claimed)
        reader.setScaledSize(result);

    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    // Opaque RGB32 pixels already are premultiplied ARGB: no second copy.
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return Picture::fromImage(image);
}

}  // namespace fw
