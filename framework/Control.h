#pragma once

#include <QDropEvent>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>


namespace fw {

class Window;
class DragItem;

// What every control has: its name in its window, its index in a control array
// (-1 outside an array), its window, and the Open event raised once the window
// has made all its controls.
class Control {
public:
    virtual ~Control() = default;

    const QString& Name() const { return m_name; }
    int Index() const { return m_index; }
    // The window the control belongs to.
    Window* ownerWindow() const { return m_window; }

    std::function<void()> onOpen;

    // Called by Window::addControl.
    void attach(Window* window, const QString& name, int index);
    void raiseOpen();

protected:
    Control() = default;
    explicit Control(int index) : m_index(index) {}
    virtual void identityChanged() {}

private:
    QString m_name;
    int m_index = -1;
    Window* m_window = nullptr;
};

// A control with a place on its window. Left and Top are relative to the
// window's content area, also for a control that lies inside a group box.
class RectControl : public Control {
public:
    virtual QWidget* widget() = 0;
    const QWidget* widget() const { return const_cast<RectControl*>(this)->widget(); }

    int Left() const;
    int Top() const;
    int Width() const { return widget()->width(); }
    int Height() const { return widget()->height(); }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setBounds(int left, int top, int width, int height);

    bool Visible() const { return widget()->isVisibleTo(widget()->parentWidget()); }
    void setVisible(bool visible) { widget()->setVisible(visible); }
    bool Enabled() const { return widget()->isEnabled(); }
    void setEnabled(bool enabled) { widget()->setEnabled(enabled); }
    QString HelpTag() const { return widget()->toolTip(); }
    void setHelpTag(const QString& tag) { widget()->setToolTip(tag); }

    // Repaints the control now; eraseBackground repaints what lies beneath too.
    void Refresh(bool eraseBackground = true);

    // Accepts dragged files of the named file type and raises DropObject for them.
    void AcceptFileDrop(const std::string& fileTypeName);

    std::function<void(DragItem& item, int action)> onDropObject;
    // Return true to keep the mouse press for the control.
    std::function<bool(int x, int y)> onMouseDown;

protected:
    using Control::Control;
    void identityChanged() override;

    // Hooks the widget classes call from their Qt event handlers.
    bool handleDragOver(QDropEvent* event);
    bool handleDrop(QDropEvent* event);
    bool handleMouseDown(int x, int y);

private:
    std::string m_acceptedFileType;
};

// Glue between a Qt widget class and RectControl: forwards the Qt events that
// raise the control's events.
template <class QtBase>
class RectControlWidget : public QtBase, public RectControl {
public:
    explicit RectControlWidget(int index = -1) : QtBase(nullptr), RectControl(index) {}
    QWidget* widget() override { return this; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!handleDragOver(event))
            QtBase::dragEnterEvent(event);
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (!handleDragOver(event))
            QtBase::dragMoveEvent(event);
    }
    void dropEvent(QDropEvent* event) override
    {
        if (!handleDrop(event))
            QtBase::dropEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (!handleMouseDown(at.x(), at.y()))
            QtBase::mousePressEvent(event);
    }
};

}  // namespace fw
