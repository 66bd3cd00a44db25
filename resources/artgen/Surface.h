#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QStringList>

class QPainter;

namespace artgen {

// Dark graphite with fine horizontal brushing, shading from `top` to
// `bottom`. The grain comes from a fixed seed, so every build paints the same
// pixels.
QImage brushedGraphite(QSize size, QColor top, QColor bottom, quint32 seed);

// Breaks the bands of a slow gradient with a faint, fixed noise.
void dither(QImage& image, quint32 seed);

// A rim around a raised body lit from the top left: a light bevel on the upper
// and left edges, a darker one on the lower and right, a thin highlight just
// inside the edge and a dark outline on it.
void paintBevel(QPainter& painter, const QPainterPath& body, QRectF bounds);

// A hollow pressed into the surface: darker floor, its upper wall in shadow,
// its lower lip catching the light. `depth` is the shadow's reach in pixels.
void paintRecess(QPainter& painter, const QPainterPath& hollow, QColor floorTop, QColor floorBottom, qreal depth);

// Text cut into the surface: dark letters with a light lower edge.
void paintEngravedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font);

// The mask for a shape: black (opaque) inside, white (transparent) outside,
// grey along the anti-aliased edge.
QImage maskOfShape(QSize size, const QPainterPath& shape);

// A font by preferred families with a fallback to the default sans serif.
QFont artFont(const QStringList& families, qreal pixelSize, QFont::Weight weight, qreal letterSpacing = 0);

}  // namespace artgen
