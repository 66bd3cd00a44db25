/*
 * Implements a menu tree in which each item owns its appended children through unique pointers, so
 * destroying a menu destroys its whole subtree.
 */
#include "Menu.h"

namespace fw {

MenuItem::MenuItem(const QString& name, const QString& text) : m_name(name), m_text(text) {}

MenuItem::~MenuItem() = default;

void MenuItem::Append(MenuItem* item)
{
    if (item)
        m_items.emplace_back(item);
}

MenuItem* MenuItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    // The index was range-checked above, so the cast to size_t cannot wrap.
    return m_items[static_cast<std::size_t>(index)].get();
}

MenuItem* MenuItem::Child(const QString& name) const
{
    for (const auto& item : m_items)
        if (item->Name() == name)
            return item.get();
    return nullptr;
}

}  // namespace fw
