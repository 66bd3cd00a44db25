#include "Transparency.h"

#include "Compositor.h"
#include "WindowSystem.h"
#include "framework/Exceptions.h"

#include <QWidget>

namespace desktop {
namespace {

// QWidget::destroy is protected; a pointer to it taken inside a subclass
// calls it on any widget.
struct NativeWindowAccess : QWidget {
    static void destroyNative(QWidget& window) { (window.*&NativeWindowAccess::destroy)(true, true); }
};

// X11 picks a window's visual when the native window is made, so a window
// that exists without an alpha channel must be made anew to get one.
void remakeNativeWindow(QWidget& window)
{
    const bool wasVisible = window.isVisible();
    window.hide();
    NativeWindowAccess::destroyNative(window);
    if (wasVisible)
        window.show();
}

}  // namespace

bool makeTransparent(QWidget* window)
{
    if (!window)
        throw fw::NilObjectException("makeTransparent: no window");
    if (!window->testAttribute(Qt::WA_TranslucentBackground)) {
        const bool hasNativeWindow = window->isWindow() && window->testAttribute(Qt::WA_WState_Created);
        window->setAttribute(Qt::WA_NoSystemBackground);
        window->setAttribute(Qt::WA_TranslucentBackground);
        if (hasNativeWindow)
            remakeNativeWindow(*window);
    }
    return compositorRunning() || windowSystem().hasShapeMasks();
}

}  // namespace desktop
