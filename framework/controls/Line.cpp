/*
 * Draws a line between two points given in window coordinates. Each change of a point or the width
 * resizes the control to the line's bounding box plus a margin, and the line is painted relative
 * to that box.
 */
#include "Line.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace fw {

Line::Line(int index) : RectControlWidget<QWidget>(index)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    placeOverLine();
}

void Line::setX1(int x)
{
    m_x1 = x;
    placeOverLine();
}

void Line::setY1(int y)
{
    m_y1 = y;
    placeOverLine();
}

void Line::setX2(int x)
{
    m_x2 = x;
    placeOverLine();
}

void Line::setY2(int y)
{
    m_y2 = y;
    placeOverLine();
}

void Line::setBorderWidth(int width)
{
    m_borderWidth = std::max(width, 0);
    placeOverLine();
}

void Line::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    update();
}

// Half the pen width, rounded up, plus one pixel. For example, width 3 gives (3+1)/2+1 = 3, and
// width 0 gives 1.
int Line::margin() const { return (m_borderWidth + 1) / 2 + 1; }

void Line::placeOverLine()
{
    // Room for the pen's half width on every side, so the ends are not cut.
    const int m = margin();
    const int left = std::min(m_x1, m_x2) - m;
    const int top = std::min(m_y1, m_y2) - m;
    // The +1 keeps a horizontal or vertical line at least one pixel across. For example,
    // (10,20)-(40,20) at width 1 has margin 2 and gives bounds 8, 18, 35 by 5.
    setBounds(left, top, std::abs(m_x2 - m_x1) + 2 * m + 1, std::abs(m_y2 - m_y1) + 2 * m + 1);
    update();
}

void Line::paintEvent(QPaintEvent*)
{
    // A zero width draws nothing, but the control keeps its box.
    if (m_borderWidth == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColor, m_borderWidth, Qt::SolidLine, Qt::RoundCap));
    // The same top-left corner placeOverLine gave the control; the half-pixel shift centres the
    // pen on each point's pixel.
    const QPointF origin(std::min(m_x1, m_x2) - margin(), std::min(m_y1, m_y2) - margin());
    painter.drawLine(QPointF(m_x1 + 0.5, m_y1 + 0.5) - origin, QPointF(m_x2 + 0.5, m_y2 + 0.5) - origin);
}

}  // namespace fw
