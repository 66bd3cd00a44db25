#include "ModalDialogs.h"

#include "WindowSystem.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace desktop {
namespace {

bool isModalDialog(const QWidget& widget)
{
    return widget.isWindow() && widget.windowModality() == Qt::ApplicationModal;
}

bool anotherModalDialogShown(const QWidget& dialog)
{
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != &dialog && widget->isVisible() && isModalDialog(*widget))
            return true;
    }
    return false;
}

class ModalDialogWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event of the program passes here: only two go further.
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide)
            return false;
        auto* dialog = qobject_cast<QWidget*>(watched);
        if (!dialog || !isModalDialog(*dialog) || !dialog->windowHandle())
            return false;
        if (type == QEvent::Show)
            opening(*dialog);
        else
            closed(*dialog);
        return false;
    }

private:
    // Qt sends Show before it maps the window, and Hide after it unmapped it.
    void opening(QWidget& dialog)
    {
        windowSystem().frameWithoutMinimizeOrMaximize(*dialog.windowHandle());
        if (!m_keyboardBefore && !anotherModalDialogShown(dialog))
            m_keyboardBefore = windowSystem().keyboardFocus();
    }

    void closed(const QWidget& dialog)
    {
        if (!m_keyboardBefore || anotherModalDialogShown(dialog))
            return;
        windowSystem().returnKeyboardFocus(*m_keyboardBefore);
        m_keyboardBefore.reset();
    }

    std::optional<KeyboardFocus> m_keyboardBefore;
};

}  // namespace

void watchModalDialogs()
{
    // The watch goes with the application.
    static QPointer<ModalDialogWatch> watch;
    if (watch || !qApp)
        return;
    watch = new ModalDialogWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

}  // namespace desktop
