#pragma once

#include "framework/Menu.h"

// The program's menu bar: an empty File menu and the Edit menu with the
// standard editing items and "About Corvane...".
class MenuBar1 : public fw::MenuBar {
public:
    static MenuBar1* instance();

private:
    MenuBar1();
    void Untitled1();
    void Untitled2();
};
