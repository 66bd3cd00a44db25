#pragma once

#include "TextStyle.h"
#include "framework/Control.h"

#include <QPushButton>
#include <functional>

class QShortcut;

namespace fw {

// A push button. The default button is pressed by Return, the cancel button by
// Escape, wherever the focus is in its window.
class PushButton : public RectControlWidget<QPushButton>, public TextStyle {
public:
    explicit PushButton(int index = -1);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Default() const { return m_returnKey != nullptr; }
    void setDefault(bool isDefault);
    bool Cancel() const { return m_escapeKey != nullptr; }
    void setCancel(bool isCancel);

    std::function<void()> onAction;

private:
    QShortcut* makeKey(const QKeySequence& key);

    QShortcut* m_returnKey = nullptr;
    QShortcut* m_enterKey = nullptr;
    QShortcut* m_escapeKey = nullptr;
};

}  // namespace fw
