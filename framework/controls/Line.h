#pragma once

#include "framework/Control.h"

#include <QColor>
#include <QWidget>

namespace fw {

// A straight line between two points given in window coordinates. The control
// covers the line's bounding box and lets clicks through to what lies beneath.
class Line : public RectControlWidget<QWidget> {
public:
    explicit Line(int index = -1);

    int X1() const { return m_x1; }
    int Y1() const { return m_y1; }
    int X2() const { return m_x2; }
    int Y2() const { return m_y2; }
    void setX1(int x);
    void setY1(int y);
    void setX2(int x);
    void setY2(int y);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int margin() const;
    void placeOverLine();

    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
    int m_borderWidth = 1;
    QColor m_borderColor = Qt::black;
};

}  // namespace fw
