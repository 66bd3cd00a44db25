/*
 * Builds a premultiplied image whose alpha comes from an inverted greyscale mask. It then derives
 * a window shape from the pixels that are at least half opaque, collecting runs row by row and
 * merging identical consecutive rows into shared bands.
 */
#include "ShapedImage.h"

#include "framework/Exceptions.h"

#include <vector>

namespace desktop {
namespace {

// This is the alpha threshold for the shape: 128 of 255 and above counts as opaque.
constexpr int kHalfOpaque = 128;

// The runs of at least half-opaque pixels in one row, as [begin, end) pairs.
std::vector<std::pair<int, int>> opaqueRuns(const QImage& image, int y)
{
    std::vector<std::pair<int, int>> runs;
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = 0;
    while (x < image.width()) {
        // Skips transparent pixels, then extends over opaque ones, and a transparent tail adds no
        // run. For example, the alphas 0,200,200,0,255 give [1,3) and [4,5).
        while (x < image.width() && qAlpha(row[x]) < kHalfOpaque)
            ++x;
        const int begin = x;
        while (x < image.width() && qAlpha(row[x]) >= kHalfOpaque)
            ++x;
        if (x > begin)
            runs.emplace_back(begin, x);
    }
    return runs;
}

}  // namespace

ShapedImage::ShapedImage(const fw::PicturePtr& fill, const fw::PicturePtr& mask)
{
    if (!fill)
        throw fw::NilObjectException("ShapedImage: no fill picture");
    if (!mask)
        throw fw::NilObjectException("ShapedImage: no mask picture");

    // The conversion gives a known premultiplied format, so the rows can be read as QRgb and
    // scaled channel by channel below.
    m_image = fill->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Greyscale makes each mask pixel one byte. A mask of another size is stretched, ignoring
    // aspect, so it lines up pixel for pixel.
    QImage coverage = mask->image().convertToFormat(QImage::Format_Grayscale8);
    if (coverage.size() != m_image.size())
        coverage = coverage.scaled(m_image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Premultiplied pixels take the mask's opacity by scaling all four channels.
    for (int y = 0; y < m_image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        const uchar* maskRow = coverage.constScanLine(y);
        for (int x = 0; x < m_image.width(); ++x) {
            // Black (0) gives opacity 255 and keeps the pixel, while white gives 0 and clears it.
            // Grey 128 gives 127, so an opaque red of 255 becomes 127 in both red and alpha.
            const int opacity = 255 - maskRow[x];
            const QRgb p = row[x];
            row[x] = qRgba(qRed(p) * opacity / 255, qGreen(p) * opacity / 255, qBlue(p) * opacity / 255,
                           qAlpha(p) * opacity / 255);
        }
    }
}

QRegion ShapedImage::opaqueRegion() const
{
    // Rows with the same runs share one band, which keeps the shape small.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> bandRuns;
    std::size_t bandStart = 0;
    for (int y = 0; y < m_image.height(); ++y) {
        auto runs = opaqueRuns(m_image, y);
        // A row joins the current band only when it has exactly the band's runs and at least one.
        // An empty row ends the band and adds nothing.
        if (y > 0 && runs == bandRuns && !runs.empty()) {
            // Stretches every rectangle of the current band down to this row.
            for (std::size_t i = bandStart; i < rects.size(); ++i)
                rects[i].setBottom(y);
            continue;
        }
        // Otherwise a new band starts, with one single-row rectangle per run. Runs have an
        // exclusive end, hence end - 1 for QRect's inclusive corner.
        bandStart = rects.size();
        for (const auto& [begin, end] : runs)
            rects.emplace_back(QPoint(begin, y), QPoint(end - 1, y));
        bandRuns = std::move(runs);
    }
    QRegion region;
    // setRects takes the rectangles as they were built, band by band from top to bottom.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

void ShapedImage::drawInto(QPainter& painter, const QRect& target) const
{
    painter.drawImage(target, m_image);
}

}  // namespace desktop
