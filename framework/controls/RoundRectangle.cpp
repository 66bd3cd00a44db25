/*
 * Paints a filled rectangle with rounded corners, inset by half the border width so the whole
 * stroke stays inside the widget. The setters clamp negative sizes to zero and schedule a repaint.
 */
#include "RoundRectangle.h"

#include <QPainter>
#include <algorithm>

namespace fw {

RoundRectangle::RoundRectangle(int index) : RectControlWidget<QWidget>(index) { setFocusPolicy(Qt::NoFocus); }

void RoundRectangle::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void RoundRectangle::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    update();
}

void RoundRectangle::setBorderWidth(int width)
{
    m_borderWidth = std::max(width, 0);
    update();
}

void RoundRectangle::setOvalWidth(int width)
{
    m_ovalWidth = std::max(width, 0);
    update();
}

void RoundRectangle::setOvalHeight(int height)
{
    m_ovalHeight = std::max(height, 0);
    update();
}

void RoundRectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = m_borderWidth / 2.0;
    // A pen is centred on the outline. For example, width 4 on a 100 by 50 widget gives a 96 by 46
    // shape starting at (2,2).
    const QRectF shape = QRectF(rect()).adjusted(half, half, -half, -half);
    // Corners cannot be rounder than half the rectangle.
    const qreal radiusX = std::min(m_ovalWidth / 2.0, shape.width() / 2.0);
    // For example, OvalHeight 80 on that 46-high shape gives a radius of min(40, 23) = 23.
    const qreal radiusY = std::min(m_ovalHeight / 2.0, shape.height() / 2.0);
    // A zero width draws no outline, only the fill.
    painter.setPen(m_borderWidth > 0 ? QPen(m_borderColor, m_borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(m_fillColor);
    painter.drawRoundedRect(shape, radiusX, radiusY);
}

}  // namespace fw
