#pragma once

#include "framework/Control.h"

#include <QSlider>
#include <functional>

namespace fw {

// A horizontal slider. ValueChanged is raised on every change of Value, by the
// user and by code; with LiveScroll while the thumb is dragged, without it
// when the thumb is let go.
class Slider : public RectControlWidget<QSlider> {
public:
    explicit Slider(int index = -1);

    int Minimum() const { return minimum(); }
    void setMinimum(int value) { QSlider::setMinimum(value); }
    int Maximum() const { return maximum(); }
    void setMaximum(int value) { QSlider::setMaximum(value); }
    int Value() const { return value(); }
    void setValue(int value) { QSlider::setValue(value); }
    int LineStep() const { return singleStep(); }
    void setLineStep(int step) { setSingleStep(step); }
    int PageStep() const { return pageStep(); }
    void setPageStep(int step) { QSlider::setPageStep(step); }
    bool LiveScroll() const { return hasTracking(); }
    void setLiveScroll(bool live) { setTracking(live); }

    std::function<void()> onValueChanged;
};

}  // namespace fw
