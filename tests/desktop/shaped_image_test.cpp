/*
 * Tests the shaped image, which takes its colours from a fill picture and its per-pixel opacity
 * from a mask picture, white clear and black opaque, and paints them with a QPainter. Its opaque
 * region must hold exactly the pixels drawn with alpha 128 or more, checked on a block mask and
 * pixel by pixel on an ellipse with a hole. Also covered are a mask of another size, drawing into
 * a larger rectangle, refusing null pictures, and the graphics helper that clears a rectangle and
 * restores the painter's composition mode.
 */
#include "desktop/ShapedImage.h"

#include "framework/Exceptions.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Fully clear; in premultiplied form every channel of such a pixel reads back as zero.
constexpr QRgb transparent = 0x00000000;

fw::PicturePtr filled(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return std::make_shared<fw::Picture>(std::move(image));
}

// A 40x30 mask: white (transparent) all round, a black (opaque) 20x10 block
// at 10,10 and a mid-grey column at x 35.
fw::PicturePtr blockMask(QSize size = {40, 30})
{
    // The mask is always drawn at 40x30 and then scaled, so an 80x60 request puts the block at
    // 20,20 sized 40x20.
    QImage mask(40, 30, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.fillRect(10, 10, 20, 10, Qt::black);
    painter.fillRect(35, 0, 1, 30, QColor(128, 128, 128));
    painter.end();
    return std::make_shared<fw::Picture>(mask.scaled(size));
}

QImage drawnOn(const desktop::ShapedImage& shaped, const QColor& background)
{
    QImage canvas(shaped.Width(), shaped.Height(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(background);
    QPainter painter(&canvas);
    shaped.drawInto(painter, QRect(0, 0, shaped.Width(), shaped.Height()));
    return canvas;
}

TEST(ShapedImage, TakesColoursFromTheFillAndOpacityFromTheMask)
{
    const desktop::ShapedImage shaped(filled({40, 30}, QColor(200, 50, 10)), blockMask());
    EXPECT_EQ(shaped.Width(), 40);
    EXPECT_EQ(shaped.Height(), 30);

    const QImage overClear = drawnOn(shaped, Qt::transparent);
    EXPECT_EQ(overClear.pixel(0, 0), transparent);
    EXPECT_EQ(overClear.pixel(9, 15), transparent);
    EXPECT_EQ(overClear.pixel(10, 10), qRgb(200, 50, 10));
    EXPECT_EQ(overClear.pixel(29, 19), qRgb(200, 50, 10));
    EXPECT_EQ(overClear.pixel(30, 15), transparent);
    EXPECT_NEAR(qAlpha(overClear.pixel(35, 5)), 127, 2);

    // Over blue, the grey column mixes both colours about half and half.
    const QRgb mixed = drawnOn(shaped, Qt::blue).pixel(35, 5);
    EXPECT_NEAR(qRed(mixed), 100, 3);
    EXPECT_NEAR(qBlue(mixed), 133, 3);
}

TEST(ShapedImage, OpaqueRegionHoldsThePixelsAtLeastHalfOpaque)
{
    const desktop::ShapedImage shaped(filled({40, 30}, Qt::red), blockMask());
    const QRegion region = shaped.opaqueRegion();

    // The grey column falls below the 128 threshold, so the region is the single block rectangle
    // and nothing more.
    EXPECT_EQ(region.boundingRect(), QRect(10, 10, 20, 10));
    EXPECT_EQ(region, QRegion(10, 10, 20, 10));
    EXPECT_FALSE(region.contains(QPoint(35, 5)));  // grey 128 leaves alpha 127
}

TEST(ShapedImage, OpaqueRegionFollowsAnOutlineRowByRow)
{
    QImage mask(20, 20, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(0, 0, 20, 20);
    painter.fillRect(8, 8, 4, 4, Qt::white);  // a hole
    painter.end();
    const desktop::ShapedImage shaped(filled({20, 20}, Qt::green), std::make_shared<fw::Picture>(mask));

    const QRegion region = shaped.opaqueRegion();
    const QImage drawn = drawnOn(shaped, Qt::transparent);
    // Every pixel is compared, so the region must agree with the drawn alpha along the ellipse's
    // soft edge and around the hole, not only on a bounding box.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(region.contains(QPoint(x, y)), qAlpha(drawn.pixel(x, y)) >= 128) << x << "," << y;
}

TEST(ShapedImage, ScalesAMaskOfAnotherSize)
{
    // The 80x60 mask is brought to the fill's 40x30, so the block returns to 10,10 sized 20x10 and
    // the size follows the fill.
    const desktop::ShapedImage shaped(filled({40, 30}, Qt::red), blockMask({80, 60}));
    EXPECT_EQ(shaped.Width(), 40);
    EXPECT_EQ(shaped.opaqueRegion().boundingRect(), QRect(10, 10, 20, 10));
}

TEST(ShapedImage, DrawsScaledIntoALargerRectangle)
{
    const desktop::ShapedImage shaped(filled({40, 30}, Qt::red), blockMask());
    QImage canvas(80, 60, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Twice the size doubles each pixel: canvas 40,30 comes from image 20,15, inside the block,
    // and canvas 10,10 from image 5,5, which is clear.
    shaped.drawInto(painter, QRect(0, 0, 80, 60));
    painter.end();
    EXPECT_EQ(canvas.pixel(40, 30), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(canvas.pixel(10, 10)), 0);
}

TEST(ShapedImage, RefusesAMissingPicture)
{
    const fw::PicturePtr picture = filled({4, 4}, Qt::red);
    EXPECT_THROW(desktop::ShapedImage(nullptr, picture), fw::NilObjectException);
    EXPECT_THROW(desktop::ShapedImage(picture, nullptr), fw::NilObjectException);
}

TEST(ClearRect, LeavesTheRectangleFullyTransparentAndTheRestAlone)
{
    QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::red);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The clear at 2,2 size 4 covers pixels 2 to 5 on each axis, so 6,6 and 1,3 stay red; the
    // source-over mode set before must still be in force afterwards.
    fw::Graphics(painter, 8, 8).ClearRect(2, 2, 4, 4);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    painter.end();
    EXPECT_EQ(canvas.pixel(3, 3), transparent);
    EXPECT_EQ(canvas.pixel(5, 5), transparent);
    EXPECT_EQ(canvas.pixel(6, 6), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(1, 3), qRgb(255, 0, 0));
}

}  // namespace
