#include "TextField.h"

#include "framework/Dispatch.h"

#include <algorithm>

namespace fw {

namespace {
// QLineEdit's own largest length, which stands for no limit.
constexpr int unlimitedLength = 32767;
}  // namespace

TextField::TextField(int index) : RectControlWidget<QLineEdit>(index), TextStyle(this)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        fitLengthToText();
        if (const auto handler = onTextChange)
            dispatch(handler);
    });
}

void TextField::setText(const QString& text)
{
    if (m_limit > 0 && text.size() > maxLength())
        setMaxLength(text.size());
    QLineEdit::setText(text);
}

void TextField::setLimitText(int limit)
{
    m_limit = limit > 0 ? limit : 0;
    setMaxLength(m_limit > 0 ? m_limit : unlimitedLength);
}

void TextField::fitLengthToText()
{
    const int fitting = std::max<int>(m_limit, text().size());
    if (m_limit == 0 || maxLength() <= fitting)
        return;
    // QLineEdit puts the cursor at the end when its length changes.
    const int cursor = cursorPosition();
    setMaxLength(fitting);
    setCursorPosition(cursor);
}

}  // namespace fw
