#pragma once

#include "framework/Control.h"

#include <QColor>
#include <QWidget>

namespace fw {

// A filled rectangle with rounded corners; OvalWidth and OvalHeight are the
// width and height of the ellipse that rounds each corner. A change of colour
// shows at the next repaint, which it schedules.
class RoundRectangle : public RectControlWidget<QWidget> {
public:
    explicit RoundRectangle(int index = -1);

    QColor FillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    int OvalWidth() const { return m_ovalWidth; }
    void setOvalWidth(int width);
    int OvalHeight() const { return m_ovalHeight; }
    void setOvalHeight(int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fillColor = Qt::white;
    QColor m_borderColor = Qt::black;
    int m_borderWidth = 1;
    int m_ovalWidth = 0;
    int m_ovalHeight = 0;
};

}  // namespace fw
