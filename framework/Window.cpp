#include "Window.h"

#include "Dispatch.h"
#include "Screens.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace fw {

Window::Window() : QWidget(nullptr) { applyWindowFlags(); }

Window::~Window()
{
    if (m_releaseHook)
        m_releaseHook();
}

void Window::setLeft(int left) { placeContent(geometry().translated(left - Left(), 0)); }

void Window::setTop(int top) { placeContent(geometry().translated(0, top - Top())); }

void Window::setWidth(int width)
{
    QRect g = geometry();
    g.setWidth(width);
    placeContent(g);
}

void Window::setHeight(int height)
{
    QRect g = geometry();
    g.setHeight(height);
    placeContent(g);
}

void Window::placeCentredOnMainScreen(int width, int height)
{
    const ScreenInfo main = Screen(0);
    placeContent(QRect(main.Left + (main.Width - width) / 2, main.Top + (main.Height - height) / 2, width, height));
}

void Window::placeContent(const QRect& content)
{
    // A window the user may not resize keeps its size fixed in the window
    // manager's hints; the program itself still sizes it.
    if (!m_resizeable)
        setFixedSize(content.size());
    setGeometry(content);
}

void Window::Show()
{
    show();
    raise();
}

void Window::Hide() { hide(); }

void Window::ShowWithin(Window* parent, int /*facing*/)
{
    // The parent is only the window this one stands in front of: it does not
    // own it, so closing the parent leaves this window open.
    if (parent && parent != this) {
        winId();
        parent->winId();
        windowHandle()->setTransientParent(parent->windowHandle());
    }
    Show();
    activateWindow();
}

void Window::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    dispatch([this] { Event_Close(); });
    if (m_releaseHook) {
        m_releaseHook();
        m_releaseHook = nullptr;
    }
    hide();
    deleteLater();
}

void Window::setBackdrop(PicturePtr picture)
{
    m_backdrop = std::move(picture);
    update();
}

void Window::setFrame(int frame)
{
    m_frame = frame;
    applyWindowFlags();
}

void Window::setMacProcID(int procId)
{
    m_procId = procId;
    applyWindowFlags();
}

void Window::setCloseButton(bool hasCloseButton)
{
    m_closeButton = hasCloseButton;
    applyWindowFlags();
}

void Window::setResizeable(bool resizeable)
{
    m_resizeable = resizeable;
    if (!resizeable)
        setFixedSize(size());
}

void Window::applyWindowFlags()
{
    Qt::WindowFlags flags;
    if (m_frame == FrameModalDialog) {
        // No caller waits for such a dialog, so it blocks no other window:
        // the pads stay usable while it is open.
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    } else if (m_procId == ProcIdPlain) {
        flags = Qt::Window | Qt::FramelessWindowHint;
    } else {
        flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (m_closeButton)
            flags |= Qt::WindowCloseButtonHint;
    }
    if (m_frame == FrameFloating)
        flags |= Qt::WindowStaysOnTopHint;
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

void Window::addControl(Control* control, const QString& name, int index)
{
    control->attach(this, name, index);
    if (auto* rect = dynamic_cast<RectControl*>(control)) {
        QWidget* w = rect->widget();
        if (!w->parentWidget())
            w->setParent(this);
        w->show();
    }
    m_controls.push_back(control);
}

Control* Window::control(const QString& name, int index) const
{
    for (Control* c : m_controls)
        if (c->Name() == name && c->Index() == index)
            return c;
    return nullptr;
}

void Window::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backdrop)
        painter.drawImage(QPoint(0, 0), m_backdrop->composed());
    Graphics g(painter, width(), height());
    dispatch([&] { Event_Paint(g); });
}

void Window::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moved is the user's move: the program's own placement, and the first
    // show, would otherwise re-enter the handlers that place the windows.
    if (event->spontaneous())
        dispatch([this] { Event_Moved(); });
}

void Window::closeEvent(QCloseEvent* event)
{
    // The window system's close box goes through the same path as Close().
    event->ignore();
    Close();
}

bool Window::movedByItsBody() const
{
    return m_procId != ProcIdPlain && windowFlags().testFlag(Qt::BypassWindowManagerHint);
}

void Window::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !movedByItsBody()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragOffset = event->globalPosition().toPoint() - geometry().topLeft();
}

void Window::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragOffset) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint corner = event->globalPosition().toPoint() - *m_dragOffset;
    if (corner == geometry().topLeft())
        return;
    move(corner);
    // The user moved the window, as with the window manager's title bar.
    dispatch([this] { Event_Moved(); });
}

void Window::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragOffset)
        m_dragOffset.reset();
    else
        QWidget::mouseReleaseEvent(event);
}

void buildWindow(Window* window)
{
    dispatch([window] {
        window->Layout();
        window->CreateControls();
    });
    for (Control* control : window->controls())
        dispatch([control] { control->raiseOpen(); });
    dispatch([window] { window->Event_Open(); });
    if (window->VisibleAtOpen() && !window->isClosed())
        window->Show();
}

}  // namespace fw
