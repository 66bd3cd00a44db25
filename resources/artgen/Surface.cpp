/*
 * Shared painting tools. A portable integer hash drives brushedGraphite's streaked metal and
 * dither's grain, so the same seed yields the same pixels on each run. The painter helpers draw a
 * bevel along a shape's edge, a pressed-in recess and engraved text. Each one saves and restores
 * the painter, so its settings never leak to the caller. maskOfShape uses the convention the icon
 * code relies on: mask 0 is opaque and 255 transparent.
 */
#include "Surface.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// A well-mixed hash of two integers, in [0, 1). Portable, so the grain is the
// same on every compiler and standard library.
double hashUnit(quint32 a, quint32 b)
{
    quint32 h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Only the low 24 bits are kept, so dividing by 2^24 is exact in a double. The largest result
    // is 16777215/16777216, below 1.
    return (h & 0xFFFFFFu) / double(0x1000000);
}

// Smooth one-dimensional noise in [-1, 1] along a row.
double rowNoise(double u, quint32 row)
{
    const double cell = std::floor(u);
    const double t = u - cell;
    // This is value noise: the hashes at whole steps i and i+1 are blended with the smoothstep
    // t*t*(3 - 2t), then mapped from [0, 1) to [-1, 1). For u = 2.25, t is 0.25 and the blend
    // weight is 0.15625.
    const double eased = t * t * (3 - 2 * t);
    const auto i = quint32(qint64(cell));
    const double a = hashUnit(i, row);
    const double b = hashUnit(i + 1, row);
    return (a + (b - a) * eased) * 2 - 1;
}

int clampChannel(double value)
{
    // Rounds to the nearest integer, halves away from zero, then clamps to a channel's 0 to 255.
    return std::clamp(int(std::lround(value)), 0, 255);
}

}  // namespace

QImage brushedGraphite(QSize size, QColor top, QColor bottom, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    // The floor of 1 avoids dividing by zero for a one-row image; t then runs from 0 on the top
    // row to 1 on the last.
    const int lastRow = std::max(1, size.height() - 1);
    for (int y = 0; y < size.height(); ++y) {
        const double t = double(y) / lastRow;
        const double r = top.red() + (bottom.red() - top.red()) * t;
        const double g = top.green() + (bottom.green() - top.green()) * t;
        const double b = top.blue() + (bottom.blue() - top.blue()) * t;
        // The row key mixes y with the seed, so two seeds give unrelated rows at the same y.
        const quint32 row = quint32(y) ^ (seed * 0x51ED27u);
        // Each brushing line has its own brightness and its own long streaks.
        const double lineShade = (hashUnit(row, seed) - 0.5) * 3.0;
        // The lineShade above lies in [-1.5, 1.5). The phase, 0 to 512, starts each row's noise at
        // a different place, so the streaks don't line up down the image.
        const double phase = hashUnit(seed, row) * 512;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Two octaves are added together: streaks about 31 pixels long weighted 2.2, and 7
            // pixels long weighted 0.9. With the grain of at most 0.8 and lineShade, a pixel moves
            // at most about 5.4 levels from the gradient. Blue moves 5 per cent more.
            const double streak = rowNoise(x / 31.0 + phase, row) * 2.2 + rowNoise(x / 7.0 + phase, row) * 0.9;
            const double grain = (hashUnit(quint32(x), row) - 0.5) * 1.6;
            const double shade = lineShade + streak + grain;
            line[x] = qRgb(clampChannel(r + shade), clampChannel(g + shade), clampChannel(b + shade * 1.05));
        }
    }
    return image;
}

void dither(QImage& image, quint32 seed)
{
    // Any input format becomes RGB32, so each pixel can be read as a QRgb; any alpha is dropped.
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const quint32 row = quint32(y) ^ (seed * 0x2545F491u);
        for (int x = 0; x < image.width(); ++x) {
            // Each channel moves by the same amount, under 1.5 levels, just enough to break up
            // steps in a gradient.
            const double shade = (hashUnit(quint32(x), row) - 0.5) * 3.0;
            line[x] = qRgb(clampChannel(qRed(line[x]) + shade), clampChannel(qGreen(line[x]) + shade),
                           clampChannel(qBlue(line[x]) + shade));
        }
    }
}

void paintBevel(QPainter& painter, const QPainterPath& body, QRectF bounds)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Clipping to the body hides the outer half of each pen. The 8-pixel bevel shows 4 pixels
    // inside, light at the top left and dark at the bottom right, and the 4-pixel highlight shows
    // 2.
    painter.setClipPath(body);
    painter.setBrush(Qt::NoBrush);

    QLinearGradient bevel(bounds.topLeft(), bounds.bottomRight());
    bevel.setColorAt(0.0, QColor(255, 255, 255, 46));
    bevel.setColorAt(0.45, QColor(255, 255, 255, 10));
    bevel.setColorAt(0.55, QColor(0, 0, 0, 20));
    bevel.setColorAt(1.0, QColor(0, 0, 0, 90));
    painter.setPen(QPen(QBrush(bevel), 8));
    painter.drawPath(body);

    QLinearGradient highlight(bounds.topLeft(), bounds.bottomLeft());
    highlight.setColorAt(0.0, QColor(255, 255, 255, 90));
    highlight.setColorAt(0.3, QColor(255, 255, 255, 36));
    highlight.setColorAt(1.0, QColor(255, 255, 255, 16));
    painter.setPen(QPen(QBrush(highlight), 4));
    painter.drawPath(body);
    painter.restore();

    // The outline straddles the edge; the mask trims its outer half.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // This pen is not clipped: 1 pixel lands inside the edge and 1 outside.
    painter.setPen(QPen(QColor(8, 9, 11), 2));
    painter.drawPath(body);
    painter.restore();
}

void paintRecess(QPainter& painter, const QPainterPath& hollow, QColor floorTop, QColor floorBottom, qreal depth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // The lip below the hollow catches the light; the edge above it is dark.
    painter.fillPath(hollow.translated(0, 1), QColor(255, 255, 255, 34));
    // The floor filled next covers all but two one-pixel slivers: the light one below the hollow
    // and the dark one above.
    painter.fillPath(hollow.translated(0, -1), QColor(0, 0, 0, 70));

    const QRectF box = hollow.boundingRect();
    QLinearGradient floor(box.topLeft(), box.bottomLeft());
    floor.setColorAt(0.0, floorTop);
    floor.setColorAt(1.0, floorBottom);
    painter.fillPath(hollow, floor);

    // The clip keeps the inner shadows inside the hollow. Shifting a path down pushes its top
    // stroke inward and its bottom stroke out of sight. With depth 2, a 4-pixel shadow moves 1.4
    // down and darkens the top edge, and the faint white stroke moved up 1 lights the bottom inner
    // edge.
    painter.setClipPath(hollow);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 120), depth * 2));
    painter.drawPath(hollow.translated(0, depth * 0.7));
    painter.setPen(QPen(QColor(0, 0, 0, 60), depth));
    painter.drawPath(hollow.translated(depth * 0.3, depth * 0.4));
    painter.setPen(QPen(QColor(255, 255, 255, 16), 2));
    painter.drawPath(hollow.translated(0, -1));
    painter.restore();
}

void paintEngravedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 40));
    // The light copy one pixel lower goes down first, and the dark text covers all but its bottom
    // edge.
    painter.drawText(box.translated(0, 1), Qt::AlignCenter, text);
    painter.setPen(QColor(6, 7, 9, 215));
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

QImage maskOfShape(QSize size, const QPainterPath& shape)
{
    QImage coverage(size, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        // Black on transparent with antialiasing makes alpha the shape's coverage. An edge pixel
        // covered by half gets alpha about 128 and mask about 127.
        painter.fillPath(shape, Qt::black);
    }
    QImage mask(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            out[x] = uchar(255 - qAlpha(in[x]));
    }
    return mask;
}

QFont artFont(const QStringList& families, qreal pixelSize, QFont::Weight weight, qreal letterSpacing)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    // The size is rounded to whole pixels, with a floor of 1. A letterSpacing of 0 leaves the
    // font's default spacing untouched.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

}  // namespace artgen
