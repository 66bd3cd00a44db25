#pragma once

#include "framework/controls/RoundRectangle.h"

// An element of a pad's LED control array: the indicator light beside the
// input button of the same index. It handles no events.
class IndicatorLight : public fw::RoundRectangle {
public:
    explicit IndicatorLight(int index) : fw::RoundRectangle(index) {}
};
