#pragma once

#include "support/display.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QWidget>

// A window filled with one colour, exactly at the asked geometry: it bypasses
// the window manager, so no frame or placement policy moves it.
class ColourWindow : public QWidget {
public:
    ColourWindow(const QColor& colour, const QRect& geometry)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setColour(colour);
        setAutoFillBackground(true);
        setGeometry(geometry);
    }

    // Fills the window with another colour from its next paint on.
    void setColour(const QColor& colour)
    {
        m_colour = colour;
        QPalette background = palette();
        background.setColor(QPalette::Window, colour);
        setPalette(background);
        update();
    }

    // Shows the window and waits until Qt's own grab of the screen finds its
    // colour at the window's centre.
    bool showOnScreen()
    {
        show();
        raise();
        return waitFor([this] { return colourAt(geometry().center()) == m_colour.rgb(); });
    }

    static QRgb colourAt(const QPoint& global)
    {
        const QImage pixel = grabScreenRect(QRect(global, QSize(1, 1)));
        return pixel.isNull() ? 0 : pixel.pixel(0, 0);
    }

private:
    QColor m_colour;
};
