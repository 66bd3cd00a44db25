#pragma once

#include "framework/Picture.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

namespace desktop {

// An image with its own transparency, made from a fill picture and a mask
// picture (black opaque, white transparent, grey partly opaque), drawn straight
// into a window whose background is transparent.
class ShapedImage {
public:
    // The fill's colours with the mask as alpha; a mask of another size is
    // scaled to the fill's. Throws fw::NilObjectException for no fill or no mask.
    ShapedImage(const fw::PicturePtr& fill, const fw::PicturePtr& mask);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    // The pixels at least half opaque, for the window's shape (QWidget::setMask,
    // the X Shape extension), so the window keeps its outline with or without
    // a compositing manager.
    QRegion opaqueRegion() const;

    // Draws the image with its alpha into the rectangle, scaled when the sizes differ.
    void drawInto(QPainter& painter, const QRect& target) const;

private:
    QImage m_image;  // premultiplied ARGB
};

}  // namespace desktop
