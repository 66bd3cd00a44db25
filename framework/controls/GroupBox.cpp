#include "GroupBox.h"

#include "framework/Window.h"

namespace fw {

GroupBox::GroupBox(int index) : RectControlWidget<QGroupBox>(index), TextStyle(this) {}

void GroupBox::adopt(RectControl& control)
{
    QWidget* child = control.widget();
    // A control not yet in a window has its place in window coordinates.
    const QPoint inWindow(control.Left(), control.Top());
    child->setParent(this);
    Window* owner = ownerWindow();
    child->move(owner ? mapFrom(owner, inWindow) : inWindow - pos());
    child->show();
}

}  // namespace fw
