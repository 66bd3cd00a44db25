#include "PictureReader.h"

#include <QImageReader>

namespace fw {
namespace {

bool withinLimits(const QSize& size)
{
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return size.width() <= maxPictureSide && size.height() <= maxPictureSide
        && bytes <= qint64(maxPictureMegabytes) * 1024 * 1024;
}

// The size to decode a picture of `size` at, for a picture shown stretched
// over `shownSize`; `size` and the result are in the file's own orientation,
// before any turn the file asks for.
QSize decodedSize(const QSize& size, QSize shownSize, QImageIOHandler::Transformations turn)
{
    if (turn & QImageIOHandler::TransformationRotate90)
        shownSize.transpose();
    return size.boundedTo(shownSize);
}

}  // namespace

PicturePtr readPicture(QIODevice& device, const QSize& shownSize, const QByteArray& likelyFormat)
{
    // Qt's own limit covers readers that allocate through it; the size check
    // below covers those that do not (and is the same budget).
    static const bool limited = [] {
        QImageReader::setAllocationLimit(maxPictureMegabytes);
        return true;
    }();
    Q_UNUSED(limited);

    QImageReader reader(&device, likelyFormat);
    reader.setAutoTransform(true);
    const QSize claimed = reader.size();
    if (claimed.isValid() && !withinLimits(claimed))
        return nullptr;
    if (claimed.isValid() && !shownSize.isEmpty()) {
        const QSize decoded = decodedSize(claimed, shownSize, reader.transformation());
        if (decoded != claimed)
            reader.setScaledSize(decoded);
    }
    QImage image = reader.read();
    if (image.isNull() || !withinLimits(image.size()))
        return nullptr;
    // Opaque RGB32 pixels already are premultiplied ARGB: no second copy.
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return Picture::fromImage(image);
}

}  // namespace fw
