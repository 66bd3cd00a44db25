#include "QtScreenGrab.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <vector>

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

struct Part {
    QScreen* screen;
    QRect global;
};

QImage grabPart(const Part& part)
{
    const QRect source = part.global.translated(-grabOrigin(*part.screen));
    return part.screen->grabWindow(0, source.x(), source.y(), source.width(), source.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage grabScreens(const QRect& globalRect)
{
    if (!qGuiApp || globalRect.isEmpty())
        return {};

    std::vector<Part> parts;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect part = globalRect.intersected(screen->geometry());
        if (!part.isEmpty())
            parts.push_back({screen, part});
    }
    if (parts.empty())
        return {};
    // The usual case, a rectangle on one screen, needs no second copy.
    if (parts.size() == 1 && parts.front().global == globalRect)
        return grabPart(parts.front());

    QImage result(globalRect.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    QPainter painter(&result);
    for (const Part& part : parts) {
        const QImage pixels = grabPart(part);
        if (pixels.isNull())
            return {};
        painter.drawImage(part.global.topLeft() - globalRect.topLeft(), pixels);
    }
    return result;
}

}  // namespace desktop::qt
