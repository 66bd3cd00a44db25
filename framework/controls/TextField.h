#pragma once

#include "TextStyle.h"
#include "framework/Control.h"

#include <QLineEdit>
#include <functional>

namespace fw {

// A one-line text field. TextChange is raised on every change of the text,
// by the user's typing and by code alike.
class TextField : public RectControlWidget<QLineEdit>, public TextStyle {
public:
    explicit TextField(int index = -1);

    QString Text() const { return text(); }
    // A text longer than LimitText is cut to the limit.
    void setText(const QString& text) { QLineEdit::setText(text); }
    // The most characters the field holds; 0 is no limit.
    int LimitText() const { return m_limit; }
    void setLimitText(int limit);

    std::function<void()> onTextChange;

private:
    int m_limit = 0;
};

}  // namespace fw
