#pragma once

#include "TextStyle.h"
#include "framework/Control.h"

#include <QRadioButton>
#include <functional>

namespace fw {

// A radio button. The radio buttons with the same parent (a group box, or the
// window) form one group in which one at most is selected. Action is raised
// when the button becomes selected, by the user's click or by code: the
// program's Open handlers select the button that matches the settings and
// rely on the same handler seeing it.
class RadioButton : public RectControlWidget<QRadioButton>, public TextStyle {
public:
    explicit RadioButton(int index = -1);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    // Selecting a button deselects the others of its group. The selected button
    // cannot be deselected on its own.
    void setValue(bool value) { setChecked(value); }

    std::function<void()> onAction;
};

}  // namespace fw
