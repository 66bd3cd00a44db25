/*
 * Builds a Qt pop-up menu from a menu tree, turning menus into submenus, dropping submenus with no
 * commands, and moving application items to the end after a separator. Each command runs the
 * application's bound handler for its item name; unbound cut, copy and paste instead call the
 * matching slot on the widget that had focus when the menu was built. Enabling is computed once at
 * build time, and the same conditions are checked again when an item is chosen.
 */
#include "ContextMenu.h"

#include "Application.h"
#include "Menu.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace fw {
namespace {

// One standard edit item: the slot it calls on the target, whether it needs selected text, and
// whether it changes the text, which a read-only widget forbids.
struct EditCommand {
    const char* itemName;
    const char* slot;
    bool needsSelection;
    bool changesText;
};

constexpr EditCommand editCommands[] = {
    {"EditCut", "cut", true, true},
    {"EditCopy", "copy", true, false},
    {"EditPaste", "paste", false, true},
};

// Linear search of the three-entry table; null for any other name.
const EditCommand* editCommandFor(const QString& itemName)
{
    for (const EditCommand& command : editCommands)
        if (itemName == QLatin1String(command.itemName))
            return &command;
    return nullptr;
}

// Whether the widget can do the edit command now. Text widgets tell through
// their slots and their hasSelectedText and readOnly properties.
bool canEdit(const QWidget* target, const EditCommand& command)
{
    if (!target)
        return false;
    // The slot must exist with no arguments, as in "copy()".
    const QByteArray signature = QByteArray(command.slot) + "()";
    if (target->metaObject()->indexOfSlot(signature.constData()) < 0)
        return false;
    const QVariant selection = target->property("hasSelectedText");
    // A widget without the property is not held back by it; only a property that exists and reads
    // false disables the command.
    if (command.needsSelection && selection.isValid() && !selection.toBool())
        return false;
    const QVariant readOnly = target->property("readOnly");
    return !(command.changesText && readOnly.isValid() && readOnly.toBool());
}

bool hasBoundCommand(const QString& name)
{
    const Application* application = currentApplication();
    return application && application->hasMenuCommand(name);
}

// The platform's definitions write the command key as "Cmd"; here it is Control.
QKeySequence shortcutFor(const QString& definition)
{
    QString keys = definition;
    // Example: "Cmd+Shift+S" becomes "Ctrl+Shift+S"; the match ignores case.
    keys.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"), Qt::CaseInsensitive);
    return QKeySequence::fromString(keys, QKeySequence::PortableText);
}

class MenuBuilder {
public:
    explicit MenuBuilder(QWidget* editTarget) : m_editTarget(editTarget) {}

    // The items of a menu bar are menus, each shown as a submenu; the items of
    // a menu are commands, separators and submenus.
    void fill(QMenu* menu, const MenuItem& parent, bool itemsAreMenus)
    {
        for (int i = 0; i < parent.Count(); ++i) {
            const MenuItem& item = *parent.Item(i);
            // Application items are held back at whatever depth they appear, so
            // addApplicationItems can place them last.
            if (item.isApplicationItem())
                m_applicationItems.push_back(&item);
            else if (itemsAreMenus || item.Count() > 0)
                addSubmenu(menu, item);
            else if (item.isSeparator())
                menu->addSeparator();
            else
                addCommand(menu, item);
        }
    }

    void addApplicationItems(QMenu* menu)
    {
        if (m_applicationItems.empty())
            return;
        menu->addSeparator();
        for (const MenuItem* item : m_applicationItems)
            addCommand(menu, *item);
    }

private:
    void addSubmenu(QMenu* menu, const MenuItem& item)
    {
        auto* submenu = new QMenu(item.Text(), menu);
        fill(submenu, item, false);
        const QList<QAction*> actions = submenu->actions();
        // A submenu holding nothing but separators, or nothing at all, is deleted instead of
        // shown.
        if (std::none_of(actions.begin(), actions.end(), [](const QAction* a) { return !a->isSeparator(); }))
            delete submenu;
        else
            menu->addMenu(submenu);
    }

    void addCommand(QMenu* menu, const MenuItem& item)
    {
        QAction* action = menu->addAction(item.Text());
        if (!item.KeyboardShortcut().isEmpty()) {
            action->setShortcut(shortcutFor(item.KeyboardShortcut()));
            action->setShortcutVisibleInContextMenu(true);
        }
        const QString name = item.Name();
        // A bound command takes precedence, so edit stays null whenever the name has a handler.
        const EditCommand* edit = hasBoundCommand(name) ? nullptr : editCommandFor(name);
        if (item.AutoEnable())
            action->setEnabled(hasBoundCommand(name) || (edit && canEdit(m_editTarget, *edit)));
        // QPointer turns null if the focus widget is destroyed before the item is chosen.
        QPointer<QWidget> target = m_editTarget;
        QObject::connect(action, &QAction::triggered, action, [name, edit, target] {
            // Checked again at trigger time, since bindings and the target's selection may have
            // changed since the menu was built; the captured edit points into the static table and
            // stays valid.
            if (hasBoundCommand(name)) {
                currentApplication()->runMenuCommand(name);
            } else if (edit && target && canEdit(target, *edit)) {
                QMetaObject::invokeMethod(target, edit->slot);
            }
        });
    }

    QWidget* m_editTarget;
    std::vector<const MenuItem*> m_applicationItems;
};

}  // namespace

QMenu* buildContextMenu(const MenuItem& root, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The focus widget is captured once, at build time.
    MenuBuilder builder(QApplication::focusWidget());
    // Only a MenuBar root treats its direct items as menus.
    builder.fill(menu, root, dynamic_cast<const MenuBar*>(&root) != nullptr);
    builder.addApplicationItems(menu);
    return menu;
}

}  // namespace fw
