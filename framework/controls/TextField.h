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
    // Shows the whole text, also one longer than LimitText.
    void setText(const QString& text);
    // The most characters the user can type; 0 is no limit. A longer text
    // set from code stays whole, and the user can only shorten it.
    int LimitText() const { return m_limit; }
    void setLimitText(int limit);

    std::function<void()> onTextChange;

private:
    // Lets the field hold what it shows, down to the limit as the text shrinks.
    void fitLengthToText();

    int m_limit = 0;
};

}  // namespace fw
