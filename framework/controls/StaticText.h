#pragma once

#include "TextStyle.h"
#include "framework/Control.h"

#include <QLabel>

namespace fw {

// A text label. Its text starts at the top; a multi-line label wraps it.
class StaticText : public RectControlWidget<QLabel>, public TextStyle {
public:
    // TextAlign values.
    static constexpr int AlignDefault = 0;
    static constexpr int AlignLeft = 1;
    static constexpr int AlignCentre = 2;
    static constexpr int AlignRight = 3;

    explicit StaticText(int index = -1);

    QString Text() const { return text(); }
    void setText(const QString& text) { QLabel::setText(text); }
    int TextAlign() const { return m_textAlign; }
    void setTextAlign(int align);
    bool Multiline() const { return wordWrap(); }
    void setMultiline(bool multiline) { setWordWrap(multiline); }

private:
    int m_textAlign = AlignDefault;
};

}  // namespace fw
