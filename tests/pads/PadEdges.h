#pragma once

// Drags of a pad past an edge of the main screen: where the pointer goes and
// where the pad must end.

#include "framework/Screens.h"

#include <QPoint>
#include <QRect>

#include <algorithm>

enum class Edge { Left, Top, Right, Bottom };

inline QRect mainScreenRect()
{
    const fw::ScreenInfo main = fw::Screen(0);
    return {main.Left, main.Top, main.Width, main.Height};
}

// The main screen's last pixel straight across from `grip` towards the edge:
// a pad held at `grip` and dragged there passes that edge.
inline QPoint pointerAtEdge(Edge edge, QPoint grip)
{
    const QRect screen = mainScreenRect();
    switch (edge) {
    case Edge::Left:
        return {screen.left(), grip.y()};
    case Edge::Top:
        return {grip.x(), screen.top()};
    case Edge::Right:
        return {screen.right(), grip.y()};
    case Edge::Bottom:
        return {grip.x(), screen.bottom()};
    }
    return grip;
}

// Where a pad of `size` at `start`, dragged past the edge, ends: against that
// edge, and wholly on the main screen. A pad taller or wider than the screen
// keeps its top left corner on it.
inline QPoint cornerAfterDragPast(Edge edge, QPoint start, QSize size)
{
    const QRect screen = mainScreenRect();
    constexpr int far = 100000;
    QPoint corner = start;
    switch (edge) {
    case Edge::Left:
        corner.setX(screen.left() - far);
        break;
    case Edge::Top:
        corner.setY(screen.top() - far);
        break;
    case Edge::Right:
        corner.setX(screen.right() + far);
        break;
    case Edge::Bottom:
        corner.setY(screen.bottom() + far);
        break;
    }
    corner.setX(std::max(screen.left(), std::min(corner.x(), screen.right() + 1 - size.width())));
    corner.setY(std::max(screen.top(), std::min(corner.y(), screen.bottom() + 1 - size.height())));
    return corner;
}
