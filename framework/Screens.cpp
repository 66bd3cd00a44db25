#include "Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <vector>

namespace fw {
namespace {

std::vector<QScreen*> orderedScreens()
{
    std::vector<QScreen*> screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return screens;
    screens.push_back(primary);
    std::vector<QScreen*> others;
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary)
            others.push_back(s);
    std::sort(others.begin(), others.end(), [](QScreen* a, QScreen* b) {
        const QRect ga = a->geometry();
        const QRect gb = b->geometry();
        return ga.x() != gb.x() ? ga.x() < gb.x() : ga.y() < gb.y();
    });
    screens.insert(screens.end(), others.begin(), others.end());
    return screens;
}

}  // namespace

int ScreenCount() { return static_cast<int>(orderedScreens().size()); }

ScreenInfo Screen(int index)
{
    const auto screens = orderedScreens();
    if (index < 0 || index >= static_cast<int>(screens.size()))
        return {};
    const QRect g = screens[static_cast<size_t>(index)]->geometry();
    return {g.x(), g.y(), g.width(), g.height(), screens[static_cast<size_t>(index)]->depth()};
}

}  // namespace fw
