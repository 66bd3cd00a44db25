/*
 * Sets up a horizontal slider without ticks and forwards each Qt value change to the ValueChanged
 * handler, when one is set, through dispatch.
 */
#include "Slider.h"

#include "framework/Dispatch.h"

namespace fw {

Slider::Slider(int index) : RectControlWidget<QSlider>(index)
{
    setOrientation(Qt::Horizontal);
    setTickPosition(QSlider::NoTicks);
    connect(this, &QSlider::valueChanged, this, [this] {
        if (const auto handler = onValueChanged)
            dispatch(handler);
    });
}

}  // namespace fw
