#include "PushButton.h"

#include "framework/Dispatch.h"

#include <QShortcut>

namespace fw {

PushButton::PushButton(int index) : RectControlWidget<QPushButton>(index), TextStyle(this)
{
    // Return presses only the default button, never the one that has the focus.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (const auto handler = onAction)
            dispatch(handler);
    });
}

QShortcut* PushButton::makeKey(const QKeySequence& key)
{
    // Parented to the button, the shortcut works in the button's window and
    // goes with the button.
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isVisible() && isEnabled())
            click();
    });
    return shortcut;
}

void PushButton::setDefault(bool isDefault)
{
    // QPushButton's own default handling works only inside a QDialog; the
    // program's dialogs are plain windows.
    QPushButton::setDefault(isDefault);
    delete m_returnKey;
    delete m_enterKey;
    m_returnKey = isDefault ? makeKey(QKeySequence(Qt::Key_Return)) : nullptr;
    m_enterKey = isDefault ? makeKey(QKeySequence(Qt::Key_Enter)) : nullptr;
}

void PushButton::setCancel(bool isCancel)
{
    delete m_escapeKey;
    m_escapeKey = isCancel ? makeKey(QKeySequence(Qt::Key_Escape)) : nullptr;
}

}  // namespace fw
