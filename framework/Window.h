#pragma once

#include "Control.h"
#include "Picture.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace fw {

class Graphics;

// A window of the program. Subclasses lay themselves out in Layout, make their
// controls in CreateControls and handle their events in the Event_ methods.
// buildWindow() runs these in the fixed order; instance<W>() is the accessor.
class Window : public QWidget {
public:
    // Frame kinds: a floating window that stays above all applications' windows,
    // and a modal dialog.
    static constexpr int FrameFloating = 7;
    static constexpr int FrameModalDialog = 2;
    // The plain window definition with neither frame nor title bar.
    static constexpr int ProcIdPlain = 1104;

    Window();
    ~Window() override;

    // The content area's place and size in global pixels.
    int Left() const { return geometry().x(); }
    int Top() const { return geometry().y(); }
    int Width() const { return geometry().width(); }
    int Height() const { return geometry().height(); }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    // Gives the window this size, centred on the main screen.
    void placeCentredOnMainScreen(int width, int height);

    bool Visible() const { return isVisible(); }
    void Show();
    void Hide();
    // Shows the window in front of its parent window; facing -1 is the default.
    void ShowWithin(Window* parent, int facing = -1);
    // Raises Close, then removes the window; the accessor then makes a new one.
    void Close();
    bool isClosed() const { return m_closed; }

    PicturePtr Backdrop() const { return m_backdrop; }
    void setBackdrop(PicturePtr picture);
    QString Title() const { return windowTitle(); }
    void setTitle(const QString& title) { setWindowTitle(title); }
    void setMinimumSize(int width, int height) { QWidget::setMinimumSize(width, height); }
    void setMaximumSize(int width, int height) { QWidget::setMaximumSize(width, height); }
    int Frame() const { return m_frame; }
    void setFrame(int frame);
    void setMacProcID(int procId);
    void setCloseButton(bool hasCloseButton);
    void setResizeable(bool resizeable);
    // Whether buildWindow shows the window once it is made.
    bool VisibleAtOpen() const { return m_visibleAtOpen; }
    void setVisibleAtOpen(bool visible) { m_visibleAtOpen = visible; }
    // A window whose frame has a title bar, but that the desktop shows
    // without the window manager's frame, is moved by dragging its body.
    bool movedByItsBody() const;

    // Controls in the order the window made them.
    void addControl(Control* control, const QString& name, int index = -1);
    const std::vector<Control*>& controls() const { return m_controls; }
    Control* control(const QString& name, int index = -1) const;

    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_Moved() {}
    virtual void Event_Paint(Graphics&) {}

    // Called once the window is gone, so that its accessor forgets it.
    void setReleaseHook(std::function<void()> hook) { m_releaseHook = std::move(hook); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyWindowFlags();
    void placeContent(const QRect& content);

    PicturePtr m_backdrop;
    std::vector<Control*> m_controls;
    std::function<void()> m_releaseHook;
    int m_frame = FrameFloating;
    int m_procId = 0;
    bool m_closeButton = true;
    bool m_resizeable = true;
    bool m_visibleAtOpen = true;
    bool m_closed = false;
    // While the body is dragged: the pointer's offset from the window's corner.
    std::optional<QPoint> m_dragOffset;
};

// Makes the window in the fixed order: Layout, CreateControls, each control's
// Open in creation order, the window's Open; then shows it if its layout says so.
void buildWindow(Window* window);

namespace detail {
template <class W>
W*& openInstance()
{
    static W* open = nullptr;
    return open;
}
}  // namespace detail

// The accessor of a single-instance window: the open window, or a new one.
// The new window is registered before it is built, so code that runs while it
// is being built reaches this same window.
template <class W>
W* instance()
{
    W*& open = detail::openInstance<W>();
    if (!open) {
        W* made = new W;
        open = made;
        made->setReleaseHook([made] {
            if (detail::openInstance<W>() == made)
                detail::openInstance<W>() = nullptr;
        });
        buildWindow(made);
        return made;
    }
    return open;
}

template <class W>
bool isOpen()
{
    return detail::openInstance<W>() != nullptr;
}

}  // namespace fw
