/*
 * Graphics draws through a QPainter, either one borrowed from a paint event or one it owns over a
 * QImage. Picture holds premultiplied ARGB pixels and an optional mask picture, which Mask() makes
 * on first use. Each DrawPicture draws composed(), which folds the mask into the alpha.
 */
#include "Picture.h"

#include "Exceptions.h"

namespace fw {

Graphics::Graphics(QPainter& painter, int width, int height)
    : m_painter(&painter), m_width(width), m_height(height)
{
}

// m_ownPainter is declared before m_painter, so it already exists when get() is taken.
Graphics::Graphics(QImage& target)
    : m_ownPainter(std::make_unique<QPainter>(&target)),
      m_painter(m_ownPainter.get()),
      m_width(target.width()),
      m_height(target.height())
{
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
}

Graphics::~Graphics() = default;
Graphics::Graphics(Graphics&&) noexcept = default;

void Graphics::DrawPicture(const PicturePtr& picture, int x, int y)
{
    if (!picture)
        throw NilObjectException("DrawPicture: no picture");
    m_painter->drawImage(QPoint(x, y), picture->composed());
}

void Graphics::DrawPicture(const PicturePtr& picture, int destLeft, int destTop, int destWidth, int destHeight,
                           int sourceLeft, int sourceTop, int sourceWidth, int sourceHeight)
{
    if (!picture)
        throw NilObjectException("DrawPicture: no picture");
    // The hint also stays set on a borrowed painter after the call.
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->drawImage(QRect(destLeft, destTop, destWidth, destHeight), picture->composed(),
                         QRect(sourceLeft, sourceTop, sourceWidth, sourceHeight));
}

void Graphics::ClearRect(int left, int top, int width, int height)
{
    const auto mode = m_painter->compositionMode();
    // Clear mode zeroes every channel whatever the fill colour; the old mode is restored so later
    // fills blend as before.
    m_painter->setCompositionMode(QPainter::CompositionMode_Clear);
    m_painter->fillRect(QRect(left, top, width, height), Qt::transparent);
    m_painter->setCompositionMode(mode);
}

void Graphics::FillRect(int left, int top, int width, int height, const QColor& color)
{
    m_painter->fillRect(QRect(left, top, width, height), color);
}

Picture::Picture(QImage image) : m_image(std::move(image)) {}

PicturePtr Picture::create(int width, int height, int /*depth*/)
{
    // A zero or negative side becomes 1, so create(0, 5) gives a 1x5 picture; depth is ignored.
    QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return std::make_shared<Picture>(std::move(image));
}

PicturePtr Picture::fromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

PicturePtr Picture::Mask()
{
    if (!m_mask) {
        QImage mask(m_image.size(), QImage::Format_ARGB32_Premultiplied);
        // All black means fully opaque, so composed() leaves the pixels as they are until
        // something is drawn on the mask.
        mask.fill(Qt::black);
        m_mask = std::make_shared<Picture>(std::move(mask));
    }
    return m_mask;
}

QImage Picture::composed() const
{
    if (!m_mask)
        return m_image;
    // Unpremultiplied, so alpha can be scaled without changing the colour channels.
    QImage result = m_image.convertToFormat(QImage::Format_ARGB32);
    // Scaled to the picture's current size. A grey of 0 keeps alpha and 255 clears it; alpha 255
    // under grey 128 becomes 255*127/255 = 127.
    const QImage mask = m_mask->image().convertToFormat(QImage::Format_Grayscale8)
                            .scaled(result.size());
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uchar* maskRow = mask.constScanLine(y);
        for (int x = 0; x < result.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), (qAlpha(row[x]) * (255 - maskRow[x])) / 255);
    }
    // Back to premultiplied, the format the painter draws.
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace fw
