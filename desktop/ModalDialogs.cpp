#include "ModalDialogs.h"

#include "ShownDialogs.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <optional>

namespace desktop {
namespace {

class ModalDialogWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event of the program passes here: only a few go further.
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::MouseButtonPress ||
            type == QEvent::MouseButtonRelease) {
            // Qt stamps them with the window system's time.
            m_lastInputTime = static_cast<std::uint32_t>(static_cast<const QInputEvent*>(event)->timestamp());
            return false;
        }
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
        if (!m_keyboardBefore && !otherModalDialog(dialog))
            m_keyboardBefore = windowSystem().keyboardFocus();
    }

    void closed(const QWidget& dialog)
    {
        if (!m_keyboardBefore || otherModalDialog(dialog))
            return;
        // Stamped with the key or click that closed the dialog, not with
        // the time now: a dialog the program opens right after (a message
        // after the chooser) takes the keyboard stamped with the last event
        // Qt had, and the window system ignores a change stamped before the
        // one it made last.
        windowSystem().returnKeyboardFocus(*m_keyboardBefore, m_lastInputTime);
        m_keyboardBefore.reset();
    }

    std::optional<KeyboardFocus> m_keyboardBefore;
    std::uint32_t m_lastInputTime = 0;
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
