/*
 * Paints the backdrop picture at the top-left corner, then, only if a Paint handler is set, passes
 * it a Graphics sized to the widget and runs it through dispatch.
 */
#include "Canvas.h"

#include "framework/Dispatch.h"

#include <QPainter>

namespace fw {

Canvas::Canvas(int index) : RectControlWidget<QWidget>(index) { setFocusPolicy(Qt::NoFocus); }

void Canvas::setBackdrop(PicturePtr picture)
{
    m_backdrop = std::move(picture);
    update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backdrop)
        painter.drawImage(QPoint(0, 0), m_backdrop->composed());
    if (!onPaint)
        return;
    Graphics g(painter, width(), height());
    dispatch([&] { onPaint(g); });
}

}  // namespace fw
