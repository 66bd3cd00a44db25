#include "IconArtwork.h"

#include "PadArtwork.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace artgen {

namespace {

constexpr int iconSize = 128;
// The pad is squeezed to 57x120 with IgnoreAspectRatio, so its proportions hold only while this
// stays near 142:300. It fills x 27 to 83 and y 4 to 123.
const QRect padPlace(27, 4, 57, 120);

void paintCap(QPainter& painter, const QRect& button, qreal radius)
{
    QLinearGradient cap(button.topLeft(), button.bottomLeft());
    cap.setColorAt(0.0, QColor(0xf4, 0xf4, 0xf4));
    cap.setColorAt(1.0, QColor(0xb8, 0xba, 0xbe));
    painter.setPen(QPen(QColor(0x50, 0x52, 0x56), 1.5));
    painter.setBrush(cap);
    // The half-pixel inset pulls the 1.5-pixel stroke inward, so the outline stays on the button
    // rather than spilling onto the socket around it.
    painter.drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// The pad with stand-ins for its controls: a lit preview, the lights with the
// logo's light on, and the button caps.
QImage dressedPad(const PadGeometry& g, const Artwork& art)
{
    // The fill is opaque graphite at this point; the format change only gives QPainter a surface
    // it draws into directly.
    QImage pad = art.fill.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&pad);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient screen(g.preview.topLeft(), g.preview.bottomRight());
    screen.setColorAt(0.0, QColor(0x3d, 0x8b, 0xd8));
    screen.setColorAt(1.0, QColor(0x12, 0x2f, 0x66));
    painter.fillRect(g.preview, screen);
    // The slide sits 18 pixels in from the sides and 20 from the top. Three bars at 0, 22 and 38
    // pixels down, at 100, 75 and 55 per cent of its width, stand in for a title and two lines of
    // text.
    const QRectF slide = QRectF(g.preview).adjusted(18, 20, -18, -20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawRoundedRect(QRectF(slide.left(), slide.top(), slide.width(), 12), 3, 3);
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawRoundedRect(QRectF(slide.left(), slide.top() + 22, slide.width() * 0.75, 8), 3, 3);
    painter.drawRoundedRect(QRectF(slide.left(), slide.top() + 38, slide.width() * 0.55, 8), 3, 3);

    // Only the third of the four rows is drawn with a green light; the others are pale.
    constexpr int litRow = 2;
    for (int row = 0; row < int(g.rowTops.size()); ++row) {
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
        painter.setBrush(row == litRow ? QColor(0, 200, 0) : QColor(230, 230, 230));
        painter.drawRoundedRect(g.light(row), 5, 5);
        paintCap(painter, g.inputButton(row), 4);
    }
    for (int index = 0; index < int(g.smallButtonTops.size()); ++index)
        paintCap(painter, g.smallButton(index), 3);
    return pad;
}

// Coverage (alpha) from a mask: black opaque, white transparent.
QImage alphaOfMask(const QImage& mask)
{
    // Converting to grey then inverting turns mask black (0) into coverage 255 and white into 0.
    QImage alpha = mask.convertToFormat(QImage::Format_Grayscale8);
    alpha.invertPixels();
    return alpha;
}

// A soft copy of a coverage image: box blur, three passes, close to Gaussian.
QImage blurred(const QImage& coverage, int radius)
{
    // Each pass box-blurs every row, then every column, over 2*radius+1 pixels. Edge pixels repeat
    // past the border through clamp. The row or column is first copied into line, so the sums read
    // values from before this sweep while the image is being overwritten. With radius 2 the box is
    // 5 wide, and three passes spread one pixel up to 6 pixels each way. Integer division rounds
    // each average down.
    QImage image = coverage.convertToFormat(QImage::Format_Grayscale8);
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uchar* row = image.scanLine(y);
            line.assign(row, row + w);
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += line[std::clamp(x + k, 0, w - 1)];
                row[x] = uchar(sum / (2 * radius + 1));
            }
        }
        for (int x = 0; x < w; ++x) {
            // The column buffer takes length h; the next pass's assign sets it back to w for rows.
            line.resize(h);
            for (int y = 0; y < h; ++y)
                line[y] = image.scanLine(y)[x];
            for (int y = 0; y < h; ++y) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += line[std::clamp(y + k, 0, h - 1)];
                image.scanLine(y)[x] = uchar(sum / (2 * radius + 1));
            }
        }
    }
    return image;
}

}  // namespace

Artwork paintIcon()
{
    const PadGeometry geometry = smallPad4x3();
    const Artwork art = paintPad(geometry);

    QImage pad = dressedPad(geometry, art);
    QImage coverage = alphaOfMask(art.mask);
    // The grayscale image becomes the alpha channel, so pixels outside the outline turn fully
    // transparent.
    pad.setAlphaChannel(coverage);
    const QImage small = pad.scaled(padPlace.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // The shadow is the same coverage, scaled to the pad's place and set 2 right and 3 down, then
    // softened.
    QImage shadowCoverage(iconSize, iconSize, QImage::Format_Grayscale8);
    shadowCoverage.fill(0);
    {
        QPainter painter(&shadowCoverage);
        painter.drawImage(padPlace.translated(2, 3),
                          coverage.scaled(padPlace.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    const QImage shadow = blurred(shadowCoverage, 2);

    QImage composed(iconSize, iconSize, QImage::Format_ARGB32_Premultiplied);
    composed.fill(Qt::transparent);
    for (int y = 0; y < iconSize; ++y) {
        auto* row = reinterpret_cast<QRgb*>(composed.scanLine(y));
        const uchar* s = shadow.constScanLine(y);
        for (int x = 0; x < iconSize; ++x)
            row[x] = qRgba(0, 0, 0, s[x] * 110 / 255);
    }
    {
        QPainter painter(&composed);
        // The pad is drawn over the shadow, so the shadow shows only where it pokes out below and
        // to the right.
        painter.drawImage(padPlace.topLeft(), small);
    }

    // The fill holds the colours without their coverage; where nothing is
    // drawn it holds the body's grey, so no dark fringe shows at the edge.
    const QImage straight = composed.convertToFormat(QImage::Format_ARGB32);
    QImage fill(iconSize, iconSize, QImage::Format_RGB32);
    QImage mask(iconSize, iconSize, QImage::Format_Grayscale8);
    for (int y = 0; y < iconSize; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(fill.scanLine(y));
        uchar* m = mask.scanLine(y);
        for (int x = 0; x < iconSize; ++x) {
            // Shadow pixels come out black in the fill with a partial mask; alpha 110 gives mask
            // 145.
            out[x] = qAlpha(in[x]) == 0 ? qRgb(0x2b, 0x2d, 0x32) : (in[x] | 0xFF000000u);
            m[x] = uchar(255 - qAlpha(in[x]));
        }
    }
    return {fill, mask};
}

QImage themeIcon(const Artwork& icon, int size)
{
    // Fill and mask are joined again into straight ARGB32. The native size is returned unscaled,
    // and any other size is smoothly scaled to a square.
    QImage image = icon.fill.convertToFormat(QImage::Format_ARGB32);
    image.setAlphaChannel(alphaOfMask(icon.mask));
    if (size == image.width())
        return image;
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace artgen
