#include "WindowBackground.h"

#include "WindowSystem.h"

#include <QWidget>
#include <QWindow>

namespace desktop {

bool setWindowBackground(QWidget& window, const QImage& picture)
{
    window.winId();
    QWindow* handle = window.windowHandle();
    return handle && windowSystem().setBackground(*handle, picture);
}

}  // namespace desktop
