#pragma once

#include "desktop/ChangeWatch.h"

#include <QAbstractNativeEventFilter>
#include <QRect>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <memory>

namespace desktop::x11 {

// The DAMAGE extension's account of drawing on the root window, the windows on
// it included. The server reports the bounding box of what was drawn since
// takeChange() last marked the root untouched, and only when that box grows:
// a quiet screen costs neither a round trip nor a wake-up, and a video
// playing on another screen costs one event after each picture, then none.
class DamageWatch : public ChangeWatch, private QAbstractNativeEventFilter {
public:
    // How the events come: through Qt's event loop on Qt's connection, or
    // read by takeChange() itself on a connection no one else reads.
    enum class Delivery { QtEvents, Polled };

    // Nil when the server has no DAMAGE. `connection` must outlive this object.
    static std::unique_ptr<DamageWatch> create(xcb_connection_t* connection, xcb_window_t root,
                                               Delivery delivery = Delivery::QtEvents);

    // Takes over `damage`, made on `connection`.
    DamageWatch(xcb_connection_t* connection, xcb_damage_damage_t damage, std::uint8_t notifyEvent,
                Delivery delivery);
    ~DamageWatch() override;
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    bool takeChange(const QRect& area) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // Adds the event's box when it is this watch's damage notification.
    bool take(const xcb_generic_event_t& event);

    // Reads what has come in on a polled connection and hands it to every
    // polled watch on it (each pad has its own); the rest (errors of requests
    // no one checks) is dropped.
    void readEvents();

    xcb_connection_t* m_connection;
    xcb_damage_damage_t m_damage;
    std::uint8_t m_notifyEvent;
    Delivery m_delivery;
    bool m_firstCall = true;
    // Where the root was drawn on since it was last marked untouched, in
    // device pixels.
    QRect m_drawn;
};

}  // namespace desktop::x11
