#include "DamageWatch.h"

#include "XcbReply.h"
#include "desktop/DevicePixels.h"

#include <QCoreApplication>

#include <cstdlib>
#include <vector>

namespace desktop::x11 {
namespace {

// The watches that read their events themselves, on the GUI thread.
std::vector<DamageWatch*>& polledWatches()
{
    static std::vector<DamageWatch*> watches;
    return watches;
}

}  // namespace

std::unique_ptr<DamageWatch> DamageWatch::create(xcb_connection_t* connection, xcb_window_t root, Delivery delivery)
{
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present)
        return nullptr;
    // The server takes no other request of the extension before this one.
    const XcbReply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    if (!version)
        return nullptr;
    // A damage object the server refused would never report: the preview
    // would freeze on its last frame.
    const xcb_damage_damage_t id = xcb_generate_id(connection);
    const XcbReply<xcb_generic_error_t> error(xcb_request_check(
        connection, xcb_damage_create_checked(connection, id, root, XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX)));
    if (error)
        return nullptr;
    return std::make_unique<DamageWatch>(connection, id, damage->first_event + XCB_DAMAGE_NOTIFY, delivery);
}

DamageWatch::DamageWatch(xcb_connection_t* connection, xcb_damage_damage_t damage, std::uint8_t notifyEvent,
                         Delivery delivery)
    : m_connection(connection), m_damage(damage), m_notifyEvent(notifyEvent), m_delivery(delivery)
{
    if (m_delivery == Delivery::QtEvents)
        QCoreApplication::instance()->installNativeEventFilter(this);
    else
        polledWatches().push_back(this);
}

DamageWatch::~DamageWatch()
{
    std::erase(polledWatches(), this);
    // Without the application its connection is gone, and the damage with it.
    if (QCoreApplication::instance())
        xcb_damage_destroy(m_connection, m_damage);
}

bool DamageWatch::takeChange(const QRect& area)
{
    if (m_delivery == Delivery::Polled)
        readEvents();
    if (!m_firstCall && !m_drawn.intersects(toDevicePixels(area)))
        return false;
    m_firstCall = false;
    m_drawn = QRect();
    // Marks the root untouched before the caller's picture is taken, which the
    // server does after this request: drawing after it sends a new event.
    xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
    // A picture taken on the same connection sends it along; on another,
    // it must go first.
    if (m_delivery == Delivery::QtEvents)
        xcb_flush(m_connection);
    return true;
}

void DamageWatch::readEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        for (DamageWatch* watch : polledWatches()) {
            if (watch->m_connection == m_connection && watch->take(*event))
                break;
        }
        std::free(event);
    }
}

bool DamageWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    return take(*static_cast<const xcb_generic_event_t*>(message));
}

bool DamageWatch::take(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) != m_notifyEvent)
        return false;
    const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(&event);
    if (notify->damage != m_damage)
        return false;
    // The box of all drawing since the last subtract: it only grows until then.
    m_drawn |= QRect(notify->area.x, notify->area.y, notify->area.width, notify->area.height);
    return true;
}

}  // namespace desktop::x11
