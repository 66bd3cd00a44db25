#pragma once

#include "TextStyle.h"
#include "framework/Control.h"

#include <QGroupBox>

namespace fw {

// A titled frame around other controls. The controls it holds move with it
// and form its radio group and tab order; their Left and Top stay relative to
// the window.
class GroupBox : public RectControlWidget<QGroupBox>, public TextStyle {
public:
    explicit GroupBox(int index = -1);

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }

    // Makes this group box the control's parent, keeping the control's place in
    // the window.
    void adopt(RectControl& control);
};

}  // namespace fw
