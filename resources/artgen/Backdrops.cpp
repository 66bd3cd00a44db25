/*
 * Paints the two full-screen backdrops into opaque 1920x1080 images. Each one has a gradient
 * ground, a wide radial glow, centred text in an artFont, and a thin rule that fades at both ends.
 * Finally dither from Surface breaks up banding in the smooth gradients. The helpers draw only
 * through the painter they are given. Each paint function ends its painter before dither, because
 * dither rewrites the image's pixels in place.
 */
#include "Backdrops.h"

#include "Surface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace artgen {

namespace {

// Every coordinate below, such as the glow centres near 960 and the rule positions, is written by
// hand for this size. Changing the size moves none of them.
constexpr QSize screenSize{1920, 1080};

// A wide soft glow behind the middle of the picture.
void paintGlow(QPainter& painter, const QPointF& centre, qreal radius, QColor colour)
{
    // The stops share one hue and differ only in alpha, so the glow blends into the ground without
    // a tint shift. Filling the whole screen is harmless, because the gradient is fully clear
    // beyond the radius.
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, colour);
    colour.setAlpha(0);
    glow.setColorAt(1.0, colour);
    painter.fillRect(QRect(QPoint(0, 0), screenSize), glow);
}

// A thin line that fades out at both ends.
void paintRule(QPainter& painter, const QRectF& line, QColor colour)
{
    // The gradient runs along the line's top edge, so colour changes only across its width: clear
    // at both ends and full strength in the middle.
    QLinearGradient rule(line.topLeft(), line.topRight());
    QColor clear = colour;
    clear.setAlpha(0);
    rule.setColorAt(0.0, clear);
    rule.setColorAt(0.5, colour);
    rule.setColorAt(1.0, clear);
    painter.fillRect(line, rule);
}

}  // namespace

QImage paintLogo()
{
    QImage image(screenSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ground(0, 0, screenSize.width(), screenSize.height());
    ground.setColorAt(0.0, QColor(0x0d, 0x15, 0x24));
    ground.setColorAt(0.55, QColor(0x16, 0x22, 0x38));
    ground.setColorAt(1.0, QColor(0x07, 0x0b, 0x14));
    painter.fillRect(image.rect(), ground);
    paintGlow(painter, QPointF(960, 520), 760, QColor(0x3a, 0x6e, 0xb8, 70));

    // The box spans the full width, so AlignCenter centres the word on the screen as well as
    // within the 340-pixel band.
    const QRectF word(0, 330, screenSize.width(), 340);
    painter.setFont(artFont({"URW Gothic", "DejaVu Sans"}, 230, QFont::Normal, 18));
    painter.setPen(QColor(0xee, 0xf2, 0xf8));
    painter.drawText(word, Qt::AlignCenter, QStringLiteral("Corvane"));

    paintRule(painter, QRectF(560, 700, 800, 3), QColor(0x6f, 0xb6, 0xe8, 200));
    painter.end();
    // The two backdrops use different seeds, so they get different grain patterns.
    dither(image, 1);
    return image;
}

QImage paintStill()
{
    QImage image(screenSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ground(0, 0, 0, screenSize.height());
    ground.setColorAt(0.0, QColor(0x2a, 0x3a, 0x4e));
    ground.setColorAt(1.0, QColor(0x16, 0x20, 0x2e));
    painter.fillRect(image.rect(), ground);
    paintGlow(painter, QPointF(960, 500), 900, QColor(0x8f, 0xb4, 0xd8, 40));

    painter.setFont(artFont({"DejaVu Sans", "Nimbus Sans"}, 120, QFont::Light, 2));
    painter.setPen(QColor(0xe8, 0xee, 0xf4));
    painter.drawText(QRectF(0, 380, screenSize.width(), 220), Qt::AlignCenter, QStringLiteral("Please stand by"));

    paintRule(painter, QRectF(660, 630, 600, 2), QColor(0xe8, 0xee, 0xf4, 120));
    painter.setPen(Qt::NoPen);
    for (int dot = 0; dot < 3; ++dot) {
        // The alpha rises 90, 140, 190 for dots at x 930, 960 and 990, so the three dots brighten
        // from left to right.
        painter.setBrush(QColor(0xe8, 0xee, 0xf4, 90 + dot * 50));
        painter.drawEllipse(QPointF(930 + dot * 30, 700), 7, 7);
    }
    painter.end();
    dither(image, 2);
    return image;
}

}  // namespace artgen
