/*
 * Builds the program's single menu bar in two steps: the File menu, then the Edit menu with its
 * items. Every item is auto-enabled, and its shortcut is set only when one is given.
 */
#include "MenuBar1.h"

namespace {

template <class Item = fw::MenuItem>
fw::MenuItem* makeItem(const QString& name, const QString& text, const QString& shortcut = {})
{
    auto* item = new Item;
    item->setName(name);
    item->setText(text);
    if (!shortcut.isEmpty())
        item->setKeyboardShortcut(shortcut);
    item->setAutoEnable(true);
    return item;
}

}  // namespace

MenuBar1* MenuBar1::instance()
{
    // Created on the first call and kept for the program's life. Every later call returns the same
    // object.
    static MenuBar1* menuBar = new MenuBar1;
    return menuBar;
}

MenuBar1::MenuBar1()
{
    // The append order sets the order of the menus, File before Edit.
    Untitled1();
    Untitled2();
}

void MenuBar1::Untitled1() { Append(makeItem(QStringLiteral("FileMenu"), QStringLiteral("&File"))); }

void MenuBar1::Untitled2()
{
    Append(makeItem(QStringLiteral("EditMenu"), QStringLiteral("&Edit")));
    // Looks up by name the Edit menu just appended, so that its items go under it.
    fw::MenuItem* edit = Child(QStringLiteral("EditMenu"));
    edit->Append(makeItem(QStringLiteral("UntitledMenu0"), QStringLiteral("-")));
    edit->Append(makeItem(QStringLiteral("EditCut"), QStringLiteral("Cut"), QStringLiteral("Cmd+X")));
    edit->Append(makeItem(QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Cmd+C")));
    edit->Append(makeItem(QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Cmd+V")));
    // The desktop shows an application item in the application's own menu.
    edit->Append(makeItem<fw::AppleMenuItem>(QStringLiteral("AboutMenu"), QStringLiteral("About Corvane...")));
}
