#pragma once

#include "framework/controls/BevelButton.h"

// An element of a pad's InputButton control array: the toggle that puts the
// input of its index (0 Black, 1 Freeze, 2 Logo, 3 Still) on the output.
class InputButtonControl : public fw::BevelButton {
public:
    explicit InputButtonControl(int index) : fw::BevelButton(index) {}
};
