#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace desktop {

// Windows that float together at a window level of the desktop.
//
// On X11 a window above the ordinary level bypasses the window manager
// (override-redirect): under EWMH window managers only such a window stays
// above a focused full-screen window. The window manager neither frames,
// moves, minimizes, maximizes nor lists it (no taskbar, no pager), and it
// never takes the focus, so the presenter's own window keeps the keyboard.
// The pads among them step below the program's modal dialogs while one is
// on the screen (ModalStacking.h).
class WindowGroup {
public:
    // The window-level key of pop-up menus, the level the program's windows float at.
    static constexpr int PopUpMenuLevelKey = 11;
    // Ordinary windows; any higher level floats above them.
    static constexpr int NormalLevel = 0;
    static constexpr int PopUpMenuLevel = 1;

    // A new group at the normal level. This desktop knows no group attributes:
    // callers pass 0.
    static std::shared_ptr<WindowGroup> create(int attributes);

    // The level for a window-level key: PopUpMenuLevel for PopUpMenuLevelKey,
    // NormalLevel for keys this desktop has no level for.
    static int LevelForKey(int key);

    int Level() const { return m_level; }
    // Moves the group's windows to the level.
    void setLevel(int level);

    // Moves the window into the group, at the group's level. A window that was
    // visible stays visible. Throws fw::NilObjectException for no window.
    void addWindow(QWidget* window);

private:
    WindowGroup() = default;

    int m_level = NormalLevel;
    std::vector<QPointer<QWidget>> m_windows;
};

}  // namespace desktop
