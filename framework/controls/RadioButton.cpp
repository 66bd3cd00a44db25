/*
 * Raises Action through dispatch only when the button becomes selected; deselection, such as when
 * another button of the group is chosen, raises nothing.
 */
#include "RadioButton.h"

#include "framework/Dispatch.h"

namespace fw {

RadioButton::RadioButton(int index) : RectControlWidget<QRadioButton>(index), TextStyle(this)
{
    connect(this, &QAbstractButton::toggled, this, [this](bool selected) {
        if (!selected)
            return;
        if (const auto handler = onAction)
            dispatch(handler);
    });
}

}  // namespace fw
