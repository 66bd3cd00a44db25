/*
 * Draws a pad body around the places a PadGeometry gives. The outline and every recess come from
 * the geometry: panelRect grows controlBlock, stemLeft sits a rim outside the panel, and wellRect
 * surrounds the preview. Moving a control therefore moves the panel, the stem and the cut-away
 * with it. The fill starts as brushed graphite seeded by the pad's size. Over it come a sheen and
 * bevel, recesses for the well, panel and each socket, a vent grille and the engraved name.
 * paintPad pairs this fill with a mask of the same outline.
 */
#include "PadArtwork.h"

#include "Surface.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace artgen {

namespace {

constexpr int panelMargin = 6;  // floor of the panel around the controls
constexpr int stemRim = 6;      // body between the panel and the stem's edge
constexpr int wellMargin = 3;   // bezel of the preview well
// Each socket's recess reaches 2 pixels past its light and button on every side.
constexpr int socketMargin = 2;
constexpr int chin = 11;        // body below the preview well
constexpr qreal topCorner = 8;  // small, for the preview reaches close to the top

bool isLarge(const PadGeometry& g)
{
    // Only the large pads, 334 wide, pass this test; the small ones are 142 and 184 wide. It picks
    // the larger bottom corners and wordmark.
    return g.size.width() > 200;
}

QRect wellRect(const PadGeometry& g)
{
    // Where the preview nearly touches the top, the bezel gives way to the edge.
    const int top = std::min(wellMargin, g.preview.top() - 2);
    // The small pads' preview top is 3, so the top bezel is min(3, 1) = 1. The large pads' is 5,
    // giving 3. Either way the well starts at y 2.
    return g.preview.adjusted(-wellMargin, -top, wellMargin, wellMargin);
}

QRect panelRect(const PadGeometry& g)
{
    // For smallPad4x3 the block spans x 28 to 130 and y 113 to 259, so the panel runs from x 22 to
    // 136, and stemLeft is 16.
    return g.controlBlock().adjusted(-panelMargin, -panelMargin, panelMargin, panelMargin);
}

int stemLeft(const PadGeometry& g)
{
    return panelRect(g).left() - stemRim;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void paintBody(QPainter& painter, const PadGeometry& g, const QPainterPath& outline)
{
    const QRectF bounds(QPointF(0, 0), QSizeF(g.size));
    // A faint white glow centred near the top left, 20 per cent across and 5 per cent down, fading
    // out at 70 per cent of the height.
    QRadialGradient sheen(bounds.width() * 0.2, bounds.height() * 0.05, bounds.height() * 0.7);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 22));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(bounds, sheen);
    paintBevel(painter, outline, bounds);
}

// Small round vents below the small buttons, where the column would
// otherwise stand empty.
void paintGrille(QPainter& painter, const PadGeometry& g)
{
    // The column lies under the first small button and matches its width. It starts 14 below the
    // third button and ends 2 above the control block. For smallPad4x3 it is 28 by 69, which gives
    // 4 columns and 9 rows of vents at a 7-pixel pitch, centred in the column.
    const QRect column(g.smallButton(0).left(), g.smallButton(2).bottom() + 14, g.smallButton(0).width(),
                       g.controlBlock().bottom() - g.smallButton(2).bottom() - 16);
    constexpr qreal pitch = 7.0;
    constexpr qreal radius = 1.7;
    const int columns = int(column.width() / pitch);
    const int rows = int(column.height() / pitch);
    const qreal left = column.center().x() - (columns - 1) * pitch / 2 + 0.5;
    const qreal top = column.center().y() - (rows - 1) * pitch / 2 + 0.5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const QPointF centre(left + col * pitch, top + row * pitch);
            painter.setBrush(QColor(255, 255, 255, 30));
            // A faint light dot 0.8 lower, then a near-black dot over it, leaves a thin lit lip at
            // the bottom of each vent.
            painter.drawEllipse(centre + QPointF(0, 0.8), radius, radius);
            painter.setBrush(QColor(3, 3, 4));
            painter.drawEllipse(centre, radius, radius);
        }
    }
    painter.restore();
}

// The name, cut into the foot of the stem below the panel.
void paintWordmark(QPainter& painter, const PadGeometry& g)
{
    const bool large = isLarge(g);
    const QRect panel = panelRect(g);
    const int left = stemLeft(g);
    // The box runs from the stem's left edge to the right side, and from just under the panel to 2
    // pixels above the bottom. For smallPad4x3 that is y 266 to 297.
    const QRectF box(left, panel.bottom() + 1, g.size.width() - left, g.size.height() - panel.bottom() - 3);
    paintEngravedText(painter, box, QStringLiteral("CORVANE"),
                      artFont({"URW Gothic", "DejaVu Sans"}, large ? 12 : 10, QFont::DemiBold, large ? 4 : 3));
}

}  // namespace

QPainterPath padOutline(const PadGeometry& g)
{
    // The path runs clockwise from the top left: the top edge, the right side, and the stem's
    // bottom. It then climbs the stem's left edge to the head's underside, and runs left and up
    // the head's left side. headCorner and fillet are capped so the two curves fit within the
    // stem's offset. For smallPad4x3, stem is 16, headCorner and fillet are 8 each, and headBottom
    // is 98 + 3 + 11 = 112.
    const qreal width = g.size.width();
    const qreal height = g.size.height();
    const qreal stem = stemLeft(g);
    const qreal headBottom = wellRect(g).bottom() + chin;
    const qreal top = topCorner;
    const qreal bottom = isLarge(g) ? 18 : 14;
    const qreal headCorner = std::min<qreal>(12, stem / 2);
    const qreal fillet = std::min<qreal>(12, stem - headCorner);

    QPainterPath path;
    path.moveTo(top, 0);
    path.lineTo(width - top, 0);
    path.arcTo(width - 2 * top, 0, 2 * top, 2 * top, 90, -90);
    path.lineTo(width, height - bottom);
    path.arcTo(width - 2 * bottom, height - 2 * bottom, 2 * bottom, 2 * bottom, 0, -90);
    path.lineTo(stem + bottom, height);
    path.arcTo(stem, height - 2 * bottom, 2 * bottom, 2 * bottom, 270, -90);
    path.lineTo(stem, headBottom + fillet);
    // This arc bends the stem's left edge into the head's underside as a concave curve, from
    // (stem, headBottom + fillet) round to (stem - fillet, headBottom).
    path.arcTo(stem - 2 * fillet, headBottom, 2 * fillet, 2 * fillet, 0, 90);
    path.lineTo(headCorner, headBottom);
    path.arcTo(0, headBottom - 2 * headCorner, 2 * headCorner, 2 * headCorner, 270, -90);
    path.lineTo(0, top);
    path.arcTo(0, 0, 2 * top, 2 * top, 180, -90);
    path.closeSubpath();
    return path;
}

Artwork paintPad(const PadGeometry& g)
{
    const QPainterPath outline = padOutline(g);
    const QRect panel = panelRect(g);

    // The graphite runs light at the top to dark at the bottom. The seed is built from the size,
    // so a 142x300 pad always uses 142300 and each pad size has its own grain.
    QImage fill = brushedGraphite(g.size, QColor(0x4a, 0x4d, 0x53), QColor(0x2b, 0x2d, 0x32),
                                  quint32(g.size.width() * 1000 + g.size.height()));
    {
        // The sheen and bevel go on first, so the recesses cut through them. The grille and name
        // go last, on top.
        QPainter painter(&fill);
        paintBody(painter, g, outline);
        paintRecess(painter, roundedRect(wellRect(g), 4), QColor(4, 5, 6), QColor(12, 13, 15), 2);
        paintRecess(painter, roundedRect(panel, 8), QColor(0x1b, 0x1d, 0x21), QColor(0x26, 0x28, 0x2d), 4);
        for (int row = 0; row < int(g.rowTops.size()); ++row) {
            // The union gives each row one socket, which holds both its light and its input
            // button.
            const QRect socket = (g.light(row) | g.inputButton(row))
                                     .adjusted(-socketMargin, -socketMargin, socketMargin, socketMargin);
            paintRecess(painter, roundedRect(socket, 6), QColor(10, 11, 13), QColor(20, 21, 24), 1.5);
        }
        for (int index = 0; index < int(g.smallButtonTops.size()); ++index) {
            const QRect socket =
                g.smallButton(index).adjusted(-socketMargin, -socketMargin, socketMargin, socketMargin);
            paintRecess(painter, roundedRect(socket, 4), QColor(10, 11, 13), QColor(20, 21, 24), 1.5);
        }
        paintGrille(painter, g);
        paintWordmark(painter, g);
    }
    // The graphite outside the outline stays in the fill; the mask built from the same path hides
    // it.
    return {fill, maskOfShape(g.size, outline)};
}

}  // namespace artgen
