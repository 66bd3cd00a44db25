/*
 * Implements the shared control behaviour: naming and indexing a control in its window,
 * translating positions between the window's content area and the control's actual parent, and
 * turning Qt drag, drop and mouse events into the control's handlers. Handlers run through
 * dispatch, so a failure in one goes to the unhandled-failure handler instead of into Qt.
 */
#include "Control.h"

#include "DragItem.h"
#include "Dispatch.h"
#include "Window.h"

#include <QMimeData>
#include <QUrl>

namespace fw {

void Control::attach(Window* window, const QString& name, int index)
{
    m_window = window;
    m_name = name;
    // A negative index keeps the one the constructor set.
    if (index >= 0)
        m_index = index;
    identityChanged();
}

void Control::raiseOpen()
{
    if (onOpen)
        onOpen();
}

void RectControl::identityChanged()
{
    // Tests and accessibility tools find controls by name and index.
    widget()->setObjectName(Name());
    widget()->setProperty("index", Index());
}

int RectControl::Left() const
{
    const QWidget* w = widget();
    if (!ownerWindow() || w->parentWidget() == ownerWindow())
        return w->x();
    // For a control inside a group box the position is mapped from the box to the window: at (5,5)
    // in a box at (20,30) it reports Left 25, Top 35.
    return w->parentWidget()->mapTo(ownerWindow(), w->pos()).x();
}

int RectControl::Top() const
{
    const QWidget* w = widget();
    if (!ownerWindow() || w->parentWidget() == ownerWindow())
        return w->y();
    return w->parentWidget()->mapTo(ownerWindow(), w->pos()).y();
}

void RectControl::setBounds(int left, int top, int width, int height)
{
    QWidget* w = widget();
    QPoint at(left, top);
    if (ownerWindow() && w->parentWidget() && w->parentWidget() != ownerWindow())
        at = w->parentWidget()->mapFrom(ownerWindow(), at);
    w->setGeometry(at.x(), at.y(), width, height);
}

// Each single setter keeps the other three values as they read now.
void RectControl::setLeft(int left) { setBounds(left, Top(), Width(), Height()); }
void RectControl::setTop(int top) { setBounds(Left(), top, Width(), Height()); }
void RectControl::setWidth(int width) { setBounds(Left(), Top(), width, Height()); }
void RectControl::setHeight(int height) { setBounds(Left(), Top(), Width(), height); }

void RectControl::Refresh(bool eraseBackground)
{
    // Paints at once: callers refresh right before the screen must show the
    // change (a light turning yellow, an output picture about to be revealed).
    // What lies beneath a control that is not opaque is painted with it.
    QWidget* w = widget();
    if (eraseBackground && w->parentWidget() && !w->testAttribute(Qt::WA_OpaquePaintEvent))
        w->parentWidget()->repaint(w->geometry());
    else
        w->repaint();
}

void RectControl::AcceptFileDrop(const std::string& fileTypeName)
{
    m_acceptedFileType = fileTypeName;
    widget()->setAcceptDrops(true);
}

bool RectControl::handleDragOver(QDropEvent* event)
{
    // Returning false lets the Qt base class handle the event.
    if (m_acceptedFileType.empty() || !onDropObject)
        return false;
    if (!DragItem::fromMimeData(event->mimeData(), m_acceptedFileType))
        return false;
    event->acceptProposedAction();
    return true;
}

bool RectControl::handleDrop(QDropEvent* event)
{
    if (m_acceptedFileType.empty() || !onDropObject)
        return false;
    auto item = DragItem::fromMimeData(event->mimeData(), m_acceptedFileType);
    if (!item)
        return false;
    event->acceptProposedAction();
    const int action = static_cast<int>(event->dropAction());
    // Returns true even if the handler failed, since the drop was already accepted.
    dispatch([&] { onDropObject(*item, action); });
    return true;
}

bool RectControl::handleMouseDown(int x, int y)
{
    if (!onMouseDown)
        return false;
    bool keep = false;
    // keep stays false if the handler fails, so the press then goes to the base class.
    dispatch([&] { keep = onMouseDown(x, y); });
    return keep;
}

}  // namespace fw
