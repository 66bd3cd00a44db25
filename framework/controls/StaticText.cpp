#include "StaticText.h"

namespace fw {

StaticText::StaticText(int index) : RectControlWidget<QLabel>(index), TextStyle(this)
{
    // The program's texts are shown as they are, never read as markup.
    setTextFormat(Qt::PlainText);
    setContentsMargins(0, 0, 0, 0);
    setTextAlign(AlignDefault);
}

void StaticText::setTextAlign(int align)
{
    m_textAlign = align;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (align == AlignCentre)
        horizontal = Qt::AlignHCenter;
    else if (align == AlignRight)
        horizontal = Qt::AlignRight;
    setAlignment(horizontal | Qt::AlignTop);
}

}  // namespace fw
