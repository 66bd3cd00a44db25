#include "ModalStacking.h"

#include "ShownDialogs.h"
#include "WindowSystem.h"
#include "framework/Window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace desktop {
namespace {

// The pads: floating windows the presenter moves by their body. The output
// windows float too, but are plain.
template <class Action>
void forEachShownPad(Action action)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<fw::Window*>(widget);
        if (window && window->isVisible() && window->movedByItsBody() && window->windowHandle())
            action(*window->windowHandle());
    }
}

void stepBelow(const QWidget& dialog)
{
    if (!dialog.windowHandle())
        return;
    forEachShownPad([&](QWindow& pad) { windowSystem().stackBelow(pad, *dialog.windowHandle()); });
}

class ModalDialogWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event of the program passes here, the preview's timer among
        // them: only the three that matter go further.
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::WindowActivate && type != QEvent::Hide)
            return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (!widget || !isModalDialog(*widget))
            return false;
        switch (type) {
        // The window manager activates a dialog once its frame is on the
        // screen; only then can the pads be stacked beneath the frame.
        case QEvent::Show:
        case QEvent::WindowActivate:
            stepBelow(*widget);
            break;
        case QEvent::Hide:
            if (const QWidget* other = otherModalDialog(*widget))
                stepBelow(*other);
            else
                forEachShownPad([](QWindow& pad) { pad.raise(); });
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

void keepModalDialogsAboveFloatingPads()
{
    // The watch goes with the application.
    static QPointer<ModalDialogWatch> watch;
    if (watch || !qApp)
        return;
    watch = new ModalDialogWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

void bringPadsToFront()
{
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
        stepBelow(*dialog);
    } else {
        forEachShownPad([](QWindow& pad) { pad.raise(); });
    }
    windowSystem().flush();
}

}  // namespace desktop
