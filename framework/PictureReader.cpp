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

}  // namespace

PicturePtr readPicture(QIODevice& device)
{
    // Qt's own limit covers readers that allocate through it; the size check
    // below covers those that do not (and is the same budget).
    static const bool limited = [] {
        QImageReader::setAllocationLimit(maxPictureMegabytes);
        return true;
    }();
    Q_UNUSED(limited);

    QImageReader reader(&device);
    reader.setAutoTransform(true);
    const QSize claimed = reader.size();
    if (claimed.isValid() && !withinLimits(claimed))
        return nullptr;
    const QImage image = reader.read();
    if (image.isNull() || !withinLimits(image.size()))
        return nullptr;
    return Picture::fromImage(image);
}

}  // namespace fw
