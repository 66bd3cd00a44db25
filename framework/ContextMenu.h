#pragma once

class QMenu;
class QWidget;

namespace fw {

class MenuItem;

// A pop-up menu of the items under `root` (a MenuBar's menus become submenus;
// empty menus are left out, application items come last). Choosing an item
// runs the application's command bound to the item's name. The standard edit
// items (EditCut, EditCopy, EditPaste) without a bound command cut, copy or
// paste in the widget that has the keyboard focus now. The menu deletes itself
// when it closes; show it with QMenu::popup or QMenu::exec.
QMenu* buildContextMenu(const MenuItem& root, QWidget* parent = nullptr);

}  // namespace fw
