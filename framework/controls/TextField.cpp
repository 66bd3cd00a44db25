#include "TextField.h"

#include "framework/Dispatch.h"

namespace fw {

namespace {
// QLineEdit's own largest length, which stands for no limit.
constexpr int unlimitedLength = 32767;
}  // namespace

TextField::TextField(int index) : RectControlWidget<QLineEdit>(index), TextStyle(this)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (const auto handler = onTextChange)
            dispatch(handler);
    });
}

void TextField::setLimitText(int limit)
{
    m_limit = limit > 0 ? limit : 0;
    setMaxLength(m_limit > 0 ? m_limit : unlimitedLength);
}

}  // namespace fw
