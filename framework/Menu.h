#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace fw {

// A menu item, and with items appended a menu. Its Name is the command it
// runs when chosen; the Text "-" makes it a separator.
class MenuItem {
public:
    MenuItem() = default;
    MenuItem(const QString& name, const QString& text);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString Text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    // As written in the menu definitions, "Cmd+X"; Cmd is the Control key here.
    QString KeyboardShortcut() const { return m_shortcut; }
    void setKeyboardShortcut(const QString& shortcut) { m_shortcut = shortcut; }
    // Whether the item is enabled when, and only when, it has something to do.
    bool AutoEnable() const { return m_autoEnable; }
    void setAutoEnable(bool autoEnable) { m_autoEnable = autoEnable; }

    bool isSeparator() const { return m_text == QLatin1String("-"); }
    // Shown in the application's own section rather than where it was appended.
    virtual bool isApplicationItem() const { return false; }

    // Takes the item over; null is ignored.
    void Append(MenuItem* item);
    int Count() const { return static_cast<int>(m_items.size()); }
    // The item at index, or null outside 0 to Count() - 1.
    MenuItem* Item(int index) const;
    // The first of this menu's own items with that name, or null.
    MenuItem* Child(const QString& name) const;

private:
    QString m_name;
    QString m_text;
    QString m_shortcut;
    bool m_autoEnable = true;
    std::vector<std::unique_ptr<MenuItem>> m_items;
};

// An item the platform shows with the application's own commands (About).
class AppleMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
    bool isApplicationItem() const override { return true; }
};

// The root of the menus: its items are the menus.
class MenuBar : public MenuItem {};

}  // namespace fw
