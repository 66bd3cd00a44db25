/*
 * Implements the window system on Qt's xcb connection, with most work handed to the members it
 * owns. Grabs try the server scaler, then RootCapture, then Qt. Backgrounds go through
 * WindowBackgrounds, and stacking and mapping are single configure requests. The preview gets a
 * second connection with its own GetImage capture and scaler, both made on first use; the change
 * watch prefers that connection, then Qt's own.
 */
#include "X11WindowSystem.h"

#include "DamageWatch.h"
#include "DialogFrame.h"
#include "KeyboardFocus.h"
#include "PreviewConnection.h"
#include "PreviewWindow.h"
#include "XcbReply.h"
#include "desktop/DevicePixels.h"
#include "desktop/qt/QtScreenGrab.h"

#include <QGuiApplication>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/shape.h>

#include <cstdlib>

namespace desktop::x11 {
namespace {

// The X screen Qt opened: the one the display name selects (":0.1" is screen 1).
int defaultScreenNumber()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // With a null name xcb reads DISPLAY; an unparsable one falls back to screen 0, and `host` is
    // malloc'd only on success.
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        return 0;
    std::free(host);
    return screen;
}

}  // namespace

std::unique_ptr<X11WindowSystem> X11WindowSystem::create()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    // Null when there is no application or Qt is not on X11.
    return std::make_unique<X11WindowSystem>(x11->connection(), defaultScreenNumber());
}

// Members are built in declaration order, so m_capture exists before ServerScaler::create is
// handed it.
X11WindowSystem::X11WindowSystem(xcb_connection_t* connection, int screenNumber)
    : m_connection(connection),
      m_capture(connection, screenNumber),
      m_scaler(ServerScaler::create(connection, m_capture)),
      m_backgrounds(connection),
      m_screenNumber(screenNumber)
{
}

bool X11WindowSystem::hasShapeMasks() const
{
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(m_connection, &xcb_shape_id);
    return shape && shape->present;
}

// The server scaler is tried only for a scaled grab; Qt, the last resort, takes the logical rect
// rather than device pixels.
QImage X11WindowSystem::grab(const QRect& globalRect, const QSize& scaledTo)
{
    const QRect device = toDevicePixels(globalRect);
    QImage pixels;
    if (m_scaler && !scaledTo.isEmpty())
        pixels = m_scaler->grab(device, scaledTo);
    if (pixels.isNull())
        pixels = m_capture.grab(device, scaledTo);
    if (pixels.isNull())
        pixels = qt::grabScreens(globalRect);
    return pixels;
}

QString X11WindowSystem::captureMethod() const
{
    switch (m_capture.method()) {
    case RootCapture::Method::SharedMemory:
        return QStringLiteral("X11 SHM");
    case RootCapture::Method::GetImage:
        return QStringLiteral("X11 GetImage");
    case RootCapture::Method::Unavailable:
        break;
    }
    return QStringLiteral("Qt");
}

void X11WindowSystem::stackBelow(QWindow& window, const QWindow& above)
{
    const xcb_window_t sibling = topLevelOf(static_cast<xcb_window_t>(above.winId()));
    if (sibling == XCB_WINDOW_NONE) {
        window.lower();
        return;
    }
    // The sibling must share the window's parent; when it does not, or the frame is gone, the
    // request fails and the window is only lowered.
    const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    const xcb_void_cookie_t cookie =
        xcb_configure_window_checked(m_connection, static_cast<xcb_window_t>(window.winId()),
                                     XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    // The frame may be gone by now; then the window is not stacked at all.
    if (XcbReply<xcb_generic_error_t>(xcb_request_check(m_connection, cookie)))
        window.lower();
}

void X11WindowSystem::mapAbove(QWindow& window, const QRect& geometry)
{
    // Any other window is left untouched, as is one given an empty geometry.
    if (!window.flags().testFlag(Qt::BypassWindowManagerHint) || geometry.isEmpty())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const uint32_t values[] = {std::uint32_t(geometry.x()), std::uint32_t(geometry.y()),
                               std::uint32_t(geometry.width()), std::uint32_t(geometry.height()),
                               XCB_STACK_MODE_ABOVE};
    xcb_configure_window(m_connection, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                         values);
    // Mapping after the configure means the window first shows at `geometry` and on top; the flush
    // sends both at once.
    xcb_map_window(m_connection, id);
    xcb_flush(m_connection);
}

xcb_window_t X11WindowSystem::topLevelOf(xcb_window_t window) const
{
    // One round trip per level: a client window inside a frame costs two queries, the first giving
    // the frame as parent, the second finding that the frame's parent is the root.
    for (;;) {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
}

bool X11WindowSystem::setBackground(QWindow& window, const QImage& picture, const QSize& size, bool send)
{
    return m_backgrounds.set(static_cast<xcb_window_t>(window.winId()), picture, size, send);
}

KeyboardFocus X11WindowSystem::keyboardFocus() { return inputFocus(m_connection); }

void X11WindowSystem::returnKeyboardFocus(const KeyboardFocus& focus, std::uint32_t inputTime)
{
    returnInputFocus(m_connection, m_capture.root(), focus, inputTime);
}

void X11WindowSystem::frameWithoutMinimizeOrMaximize(QWindow& window)
{
    x11::frameWithoutMinimizeOrMaximize(m_connection, static_cast<xcb_window_t>(window.winId()));
}

ServerScaler* X11WindowSystem::previewScaler()
{
    // Without a preview connection there is neither a scaler nor a preview surface.
    xcb_connection_t* own = previewConnection();
    if (!own)
        return nullptr;
    // Made once. Should the scaler not be created, the capture stays, so later calls return null
    // without trying again.
    if (!m_previewCapture) {
        m_previewCapture = std::make_unique<RootCapture>(own, m_screenNumber, RootCapture::Method::GetImage);
        m_previewScaler = ServerScaler::create(own, *m_previewCapture);
    }
    return m_previewScaler.get();
}

std::unique_ptr<PreviewSurface> X11WindowSystem::previewSurfaceOver(QWidget& widget)
{
    ServerScaler* scaler = previewScaler();
    if (!scaler)
        return nullptr;
    // The preview window works across both connections: its own for the server's scaling, Qt's for
    // the widget it lies over.
    return std::make_unique<PreviewWindow>(previewConnection(), m_connection, *scaler, widget);
}

bool X11WindowSystem::freezeBackground(QWindow& window, const QRect& deviceRect)
{
    // The device rect is taken as a rect of the root, so the window must already have that size.
    return m_backgrounds.freeze(static_cast<xcb_window_t>(window.winId()), deviceRect, m_capture);
}

QImage X11WindowSystem::takeFrozenBackground() { return m_backgrounds.takeFrozen(m_capture); }

std::unique_ptr<ChangeWatch> X11WindowSystem::watchChanges()
{
    // With the preview's pictures, so that marking the root untouched comes
    // before each picture.
    if (ServerScaler* scaler = previewScaler()) {
        // Polled delivery on the preview's connection; when that fails, Qt's connection is tried
        // with the default delivery.
        if (auto damage = DamageWatch::create(previewConnection(), scaler->root(), DamageWatch::Delivery::Polled))
            return damage;
    }
    if (m_capture.root() != XCB_NONE) {
        if (auto damage = DamageWatch::create(m_connection, m_capture.root()))
            return damage;
    }
    // The base class's watch, when neither connection offers DAMAGE.
    return WindowSystem::watchChanges();
}

void X11WindowSystem::flush() { xcb_flush(m_connection); }

}  // namespace desktop::x11
