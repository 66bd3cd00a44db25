// How steadily a fade reaches the X server, by the server's own clock: the
// time stamps of the PropertyNotify events for Buffer1's
// _NET_WM_WINDOW_OPACITY, read on a connection of the bench's own. Black is
// switched on and off through Globals::SelectInput at speed 5 (a one-second
// fade each way), with the small pad's preview running and then stopped. For
// each it prints how many of the intervals between steps lie within 12-20 ms,
// with their median, 10th and 90th percentiles, and how long after the window
// was mapped its first step came (from the opacity 0 set just before the
// map, which carries the earliest time stamp the map can have). Run from the
// build's stage folder on the test X server with both monitors on and a
// compositing manager running (xcompmgr or picom).
// The aim: 90% of the intervals within 12-20 ms, every first step within 20 ms.

#include "Buffer1.h"
#include "Globals.h"
#include "PictureResources.h"
#include "desktop/Fade.h"
#include "framework/Screens.h"
#include "framework/controls/Timer.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kFades = 10;
constexpr int kSpeed = 5;
constexpr int kPauseMs = 400;
// Steps closer than this belong to one fade.
constexpr xcb_timestamp_t kSameFadeMs = 100;

struct Seen {
    enum Kind { Opacity, Map, Unmap } kind;
    xcb_timestamp_t time;  // only for Opacity: maps carry no time stamp
};

// What happens to one window, in the order the server reports it.
class WindowWatch {
public:
    explicit WindowWatch(xcb_window_t window) : m_connection(xcb_connect(nullptr, nullptr)), m_window(window)
    {
        const char* name = "_NET_WM_WINDOW_OPACITY";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        if (atom) {
            m_opacity = atom->atom;
            std::free(atom);
        }
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~WindowWatch() { xcb_disconnect(m_connection); }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool ok() const { return !xcb_connection_has_error(m_connection) && m_opacity != XCB_ATOM_NONE; }

    // Reads what has come so far.
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            switch (event->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (property->window == m_window && property->atom == m_opacity)
                    m_seen.push_back({Seen::Opacity, property->time});
                break;
            }
            case XCB_MAP_NOTIFY:
                m_seen.push_back({Seen::Map, 0});
                break;
            case XCB_UNMAP_NOTIFY:
                m_seen.push_back({Seen::Unmap, 0});
                break;
            default:
                break;
            }
            std::free(event);
        }
    }

    std::vector<Seen> take()
    {
        drain();
        return std::move(m_seen);
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    xcb_atom_t m_opacity = XCB_ATOM_NONE;
    std::vector<Seen> m_seen;
};

void runEventsFor(int ms, WindowWatch& watch)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        watch.drain();
    }
}

// The pads as start-up leaves them when the small pad is in use: the large
// pad hidden, its preview stopped. The output windows come with the pads.
Pad* openPadsAsAtStartUp()
{
    Globals::PadSize = 1;
    Globals::PadLeft = 600;
    Globals::PadTop = 300;
    Globals::LogoButtonText = "Logo";
    Globals::StillButtonText = "Still";
    Globals::LogoBkgnd = Black();
    Globals::StillBkgnd = Black();
    Globals::Buffer1Image = Black();
    Globals::Buffer2Image = Black();
    Pad* small = fw::instance<Pad>();
    BigPad* large = fw::instance<BigPad>();
    large->Timer1->setMode(fw::Timer::Off);
    large->Hide();
    return small;
}

double percentile(const std::vector<double>& sorted, double share)
{
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
}

bool run(const char* title, xcb_window_t window)
{
    WindowWatch watch(window);
    if (!watch.ok()) {
        std::fprintf(stderr, "fade_bench cannot watch the output window\n");
        return false;
    }
    Globals::TransitionType = kSpeed;
    for (int fade = 0; fade < kFades; ++fade) {
        Globals::SelectInput(0, true, true);
        runEventsFor(static_cast<int>(desktop::fadeSeconds(kSpeed) * 1000) + kPauseMs, watch);
        Globals::SelectInput(0, false, true);
        runEventsFor(kPauseMs, watch);
    }

    // Intervals between the steps of each fade while the window is mapped;
    // the first step after each map against the opacity set just before it.
    std::vector<double> intervals;
    std::vector<double> firstSteps;
    bool mapped = false;
    bool awaitingFirst = false;
    bool inFade = false;
    xcb_timestamp_t beforeMap = 0;
    xcb_timestamp_t previous = 0;
    for (const Seen& seen : watch.take()) {
        switch (seen.kind) {
        case Seen::Map:
            mapped = awaitingFirst = true;
            inFade = false;
            break;
        case Seen::Unmap:
            mapped = inFade = false;
            break;
        case Seen::Opacity:
            if (!mapped) {
                beforeMap = seen.time;
                break;
            }
            if (awaitingFirst)
                firstSteps.push_back(seen.time - beforeMap);
            else if (inFade && seen.time - previous < kSameFadeMs)
                intervals.push_back(seen.time - previous);
            awaitingFirst = false;
            inFade = true;
            previous = seen.time;
            break;
        }
    }
    if (intervals.empty() || firstSteps.empty()) {
        std::fprintf(stderr, "%s: no fade steps reached the server\n", title);
        return false;
    }
    std::sort(intervals.begin(), intervals.end());
    std::sort(firstSteps.begin(), firstSteps.end());
    const auto steady = std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms >= 12 && ms <= 20; });
    std::printf("%-24s intervals: %5.1f%% within 12-20 ms, median %4.0f, p10 %4.0f, p90 %4.0f ms (%zu)\n", title,
                100.0 * static_cast<double>(steady) / static_cast<double>(intervals.size()),
                percentile(intervals, 0.5), percentile(intervals, 0.1), percentile(intervals, 0.9), intervals.size());
    std::printf("%-24s first step after the map: median %4.0f, worst %4.0f ms (%zu fades in)\n", "",
                percentile(firstSteps, 0.5), firstSteps.back(), firstSteps.size());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (fw::ScreenCount() < 2) {
        std::fprintf(stderr, "fade_bench needs a secondary screen\n");
        return 1;
    }
    if (!desktop::canFade()) {
        std::fprintf(stderr, "fade_bench needs a compositing manager\n");
        return 1;
    }

    Pad* small = openPadsAsAtStartUp();
    QWindow* output = fw::instance<Buffer1>()->windowHandle();
    if (!output) {
        std::fprintf(stderr, "fade_bench finds no output window\n");
        return 1;
    }
    const auto window = static_cast<xcb_window_t>(output->winId());

    bool ok = run("preview running", window);
    small->Timer1->setMode(fw::Timer::Off);
    ok = run("preview stopped", window) && ok;
    return ok ? 0 : 1;
}
