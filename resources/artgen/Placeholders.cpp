/*
 * Paints the two 640x480 placeholder frames. One is a dark radial ground with a crossed-out
 * monitor and a caption; the other is plain black. paintCrossedScreen takes the ground brush so it
 * can paint the background back over the monitor along the slash.
 */
#include "Placeholders.h"

#include "Surface.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {

namespace {

constexpr QSize placeholderSize{640, 480};

void paintCrossedScreen(QPainter& painter, const QPointF& centre, const QBrush& ground)
{
    const QColor ink(0x9a, 0x9c, 0xa0);
    // The screen is 200x130 and sits 70 above and 60 below the centre. With the centre at (320,
    // 190) it spans x 220 to 420 and y 120 to 250.
    const QRectF screen(centre.x() - 100, centre.y() - 70, 200, 130);

    painter.setPen(QPen(ink, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(screen, 12, 12);
    // The neck and foot of the stand are drawn with the same round-capped 10-pixel pen.
    painter.drawLine(QPointF(centre.x(), screen.bottom() + 5), QPointF(centre.x(), screen.bottom() + 24));
    painter.drawLine(QPointF(centre.x() - 44, screen.bottom() + 28), QPointF(centre.x() + 44, screen.bottom() + 28));

    // The slash is cut out of the screen by a gap of background,
    // so it reads as crossing over, not merely touching.
    const QPointF from(screen.left() - 14, screen.bottom() + 26);
    const QPointF to(screen.right() + 14, screen.top() - 26);
    // The gradient brush is in device coordinates, so the gap matches the ground behind it at
    // every point. At 26 pixels against the slash's 11, it leaves 7.5 pixels of ground on each
    // side.
    painter.setPen(QPen(ground, 26, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.setPen(QPen(QColor(0xc8, 0x5a, 0x4e), 11, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

}  // namespace

QImage paintNoPreview()
{
    QImage image(placeholderSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ground(QPointF(320, 200), 420);
    ground.setColorAt(0.0, QColor(0x38, 0x39, 0x3c));
    ground.setColorAt(1.0, QColor(0x22, 0x23, 0x25));
    painter.fillRect(image.rect(), ground);

    paintCrossedScreen(painter, QPointF(320, 190), ground);

    painter.setFont(artFont({"DejaVu Sans", "Nimbus Sans"}, 46, QFont::Bold, 1));
    painter.setPen(QColor(0xb4, 0xb6, 0xba));
    // The caption band, y 320 to 410, lies below the monitor's foot at about y 278.
    painter.drawText(QRectF(0, 320, 640, 90), Qt::AlignCenter, QStringLiteral("No Preview"));
    return image;
}

QImage paintBlack()
{
    QImage image(placeholderSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace artgen
