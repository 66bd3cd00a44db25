#include "WindowGroup.h"

#include "ModalStacking.h"
#include "framework/Exceptions.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr Qt::WindowFlags kFloatingHints =
    Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint;

Qt::WindowFlags flagsAtLevel(Qt::WindowFlags flags, int level)
{
    return level <= WindowGroup::NormalLevel ? flags & ~kFloatingHints : flags | kFloatingHints;
}

void placeAtLevel(QWidget& window, int level)
{
    const Qt::WindowFlags flags = flagsAtLevel(window.windowFlags(), level);
    // A floating window shows without taking the focus from the presenter's
    // window, and gives way to the program's modal dialogs.
    if (flags.testFlag(Qt::WindowDoesNotAcceptFocus)) {
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        keepModalDialogsAboveFloatingPads();
    }
    if (flags == window.windowFlags())
        return;
    // New flags make a new native window, and Qt hides the widget meanwhile.
    const bool wasVisible = window.isVisible();
    window.setWindowFlags(flags);
    if (wasVisible)
        window.show();
}

}  // namespace

std::shared_ptr<WindowGroup> WindowGroup::create(int /*attributes*/)
{
    return std::shared_ptr<WindowGroup>(new WindowGroup());
}

int WindowGroup::LevelForKey(int key)
{
    return key == PopUpMenuLevelKey ? PopUpMenuLevel : NormalLevel;
}

void WindowGroup::setLevel(int level)
{
    m_level = level;
    std::erase_if(m_windows, [](const QPointer<QWidget>& window) { return window.isNull(); });
    for (const auto& window : m_windows)
        placeAtLevel(*window, m_level);
}

void WindowGroup::addWindow(QWidget* window)
{
    if (!window)
        throw fw::NilObjectException("WindowGroup: no window");
    std::erase_if(m_windows, [](const QPointer<QWidget>& member) { return member.isNull(); });
    if (std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end())
        m_windows.emplace_back(window);
    placeAtLevel(*window, m_level);
}

}  // namespace desktop
