#include "QtScreenGrab.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace desktop::qt {
namespace {

// grabWindow(0, x, y, ...) takes coordinates relative to the screen's top left
// on xcb (Qt 6.4: a rectangle on screen 1 is found at its local position), but
// the offscreen plugin reads them as global coordinates.
QPoint grabOrigin(const QScreen& screen)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {0, 0};
    return screen.geometry().topLeft();
}

}  // namespace

QImage grabScreens(const QRect& globalRect)
{
    if (!qGuiApp || globalRect.isEmpty())
        return {};

    QImage result(globalRect.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    bool anyScreen = false;
    {
        QPainter painter(&result);
        for (QScreen* screen : QGuiApplication::screens()) {
            const QRect part = globalRect.intersected(screen->geometry());
            if (part.isEmpty())
                continue;
            const QRect source = part.translated(-grabOrigin(*screen));
            const QPixmap pixels = screen->grabWindow(0, source.x(), source.y(), source.width(), source.height());
            if (pixels.isNull())
                return {};
            painter.drawPixmap(part.topLeft() - globalRect.topLeft(), pixels);
            anyScreen = true;
        }
    }
    if (!anyScreen)
        return {};
    return result;
}

}  // namespace desktop::qt
