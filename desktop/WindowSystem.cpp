#include "WindowSystem.h"

#include "qt/QtWindowSystem.h"
#ifdef CORVANE_DESKTOP_X11
#include "x11/X11WindowSystem.h"
#endif

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace desktop {
namespace {

std::unique_ptr<WindowSystem>& current()
{
    static std::unique_ptr<WindowSystem> windowSystem;
    return windowSystem;
}

// Runs while the application is being destroyed, before Qt closes its X
// connection, which the X11 window system uses until then.
void release()
{
    current().reset();
}

std::unique_ptr<WindowSystem> make()
{
#ifdef CORVANE_DESKTOP_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto x11 = x11::X11WindowSystem::create())
            return x11;
    }
#endif
    return std::make_unique<qt::QtWindowSystem>();
}

// Every call is a change: the capture runs as often as it is asked.
class EveryCallAChange : public ChangeWatch {
public:
    bool takeChange(const QRect&) override { return true; }
};

}  // namespace

std::unique_ptr<ChangeWatch> WindowSystem::watchChanges()
{
    return std::make_unique<EveryCallAChange>();
}

bool WindowSystem::setBackground(QWindow& /*window*/, const QImage& /*picture*/, const QSize& /*size*/,
                                 bool /*send*/)
{
    return false;
}

KeyboardFocus WindowSystem::keyboardFocus() { return {}; }

void WindowSystem::returnKeyboardFocus(const KeyboardFocus& /*focus*/, std::uint32_t /*inputTime*/) {}

void WindowSystem::frameWithoutMinimizeOrMaximize(QWindow& /*window*/) {}

std::unique_ptr<PreviewSurface> WindowSystem::previewSurfaceOver(QWidget& /*widget*/)
{
    return nullptr;
}

std::unique_ptr<PreviewSurface> previewSurfaceOver(QWidget& widget)
{
    return windowSystem().previewSurfaceOver(widget);
}

bool WindowSystem::freezeBackground(QWindow& /*window*/, const QRect& /*deviceRect*/) { return false; }

QImage WindowSystem::takeFrozenBackground() { return {}; }

WindowSystem& windowSystem()
{
    if (!qGuiApp) {
        // Without an application there is no screen; the Qt path says so.
        static qt::QtWindowSystem noApplication;
        return noApplication;
    }
    auto& windowSystem = current();
    if (!windowSystem) {
        windowSystem = make();
        qAddPostRoutine(release);
    }
    return *windowSystem;
}

}  // namespace desktop
