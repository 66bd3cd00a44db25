// The pads on a desktop with a window manager (openbox): no click on a pad
// takes the keyboard focus from the presenter's window; a pad stays above a
// focused full-screen window and works there; nothing minimizes, maximizes
// or lists a pad; a pad dragged by its body moves, and the other pad follows;
// a pad dragged past an edge stays wholly on the main screen; with one screen
// a pad stays in front of the output windows.

#include "PadEdges.h"
#include "PadsFixture.h"

#include "../desktop/XWindowFacts.h"
#include "support/desktop_programs.h"
#include "support/display.h"
#include "support/xinput.h"

#include "Buffer1.h"
#include "Globals.h"
#include "OutputArea.h"
#include "framework/TestHooks.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "pads/PadPlacement.h"
#include "settings/Prefs.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPalette>
#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

xcb_window_t activeWindow()
{
    const std::vector<xcb_window_t> active = XWindowFacts::rootWindows("_NET_ACTIVE_WINDOW");
    return active.empty() ? xcb_window_t{0} : active.front();
}

QString idOf(const QWidget& window) { return QString::number(XWindowFacts(window).id()); }

// Asks the window manager for a change of a window's state, as a taskbar does.
bool wmctrl(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("wmctrl"), arguments);
    const bool done = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
                      process.exitCode() == 0;
    if (!done)
        ADD_FAILURE() << "wmctrl " << arguments.join(' ').toStdString() << " failed";
    return done;
}

// The active window at construction, then every window the window manager
// makes the active one, in order.
class ActiveWindowRecorder : public QAbstractNativeEventFilter {
public:
    ActiveWindowRecorder()
    {
        record(activeWindow());
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ActiveWindowRecorder() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            record(activeWindow());
        return false;
    }

    std::vector<xcb_window_t> activated;

private:
    void record(xcb_window_t window)
    {
        if (window != 0 && (activated.empty() || activated.back() != window))
            activated.push_back(window);
    }
};

// A window of the presenter's, in one colour, that the window manager frames
// and focuses.
class PresenterWindow : public QWidget {
public:
    PresenterWindow(const QString& title, const QColor& colour)
    {
        setWindowTitle(title);
        QPalette background = palette();
        background.setColor(QPalette::Window, colour);
        setPalette(background);
        setAutoFillBackground(true);
        resize(400, 300);
    }

    // Asks the window manager to focus the window, as a click on it does, and
    // waits until it is the active window.
    bool activate()
    {
        if (!showManaged())
            return false;
        // A window manager that has only just taken the window on may let
        // the first request pass; a loaded one answers late.
        for (const QDeadlineTimer deadline(20000); !deadline.hasExpired();) {
            if (!xdotool({QStringLiteral("windowactivate"), idOf(*this)}))
                return false;
            if (waitFor([this] { return activeWindow() == XWindowFacts(*this).id(); }, 1000))
                return true;
        }
        ADD_FAILURE() << windowTitle().toStdString() << " did not become the active window";
        return false;
    }

private:
    // Shows the window. A window manager that has only just started may lose
    // the request to map it (seen with openbox on two loaded cores), so the
    // window is shown again every few seconds.
    bool showManaged()
    {
        const auto exposed = [this] { return windowHandle() && windowHandle()->isExposed(); };
        show();
        for (const QDeadlineTimer deadline(20000); !waitFor(exposed, 3000);) {
            if (deadline.hasExpired()) {
                ADD_FAILURE() << windowTitle().toStdString() << " did not come on the screen";
                return false;
            }
            hide();
            show();
        }
        return true;
    }
};

class PadUnderWindowManagerTest : public PadsFixture {
protected:
    void SetUp() override
    {
        PadsFixture::SetUp();
        // A click that misses a pad control could land on a picture well.
        fw::testhooks::setOpenDialogHook([](const fw::OpenDialog&) -> fw::FolderItemPtr {
            ADD_FAILURE() << "an open-file dialog the test did not expect";
            return nullptr;
        });
        ASSERT_TRUE(windowManager.start());
    }

    void TearDown() override
    {
        fw::testhooks::setOpenDialogHook({});
        slides.close();
        notes.close();
        PadsFixture::TearDown();
        windowManager.stop();
    }

    // Opens both pads and leaves only the small or the large one shown.
    PadWindow* openPad(bool large)
    {
        openBothPads();
        PadWindow* shown = large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();
        PadWindow* hidden = large ? static_cast<PadWindow*>(fw::instance<Pad>()) : fw::instance<BigPad>();
        hidden->Hide();
        EXPECT_TRUE(waitFor([&] { return XWindowFacts(*shown).viewable() && !hidden->isVisible(); }));
        return shown;
    }

    RunningWindowManager windowManager;
    PresenterWindow slides{QStringLiteral("Slides"), QColor(200, 0, 200)};
    PresenterWindow notes{QStringLiteral("Notes"), QColor(0, 200, 200)};
};

std::string padName(const testing::TestParamInfo<bool>& large) { return large.param ? "Large" : "Small"; }

class PadFocusTest : public PadUnderWindowManagerTest, public testing::WithParamInterface<bool> {};

// Clicks on every control; the size switch last, as it hides the pad. Each
// round ends with a window activated through the window manager: once it is
// active, the window manager has handled whatever a click asked of it before.
// The preferences window takes the focus, as its fields need typing.
TEST_P(PadFocusTest, NoClickOnAPadControlMakesAPadTheActiveWindow)
{
    PadWindow* pad = openPad(GetParam());
    ASSERT_TRUE(notes.activate());
    ASSERT_TRUE(slides.activate());
    const xcb_window_t slidesId = XWindowFacts(slides).id();
    const xcb_window_t notesId = XWindowFacts(notes).id();

    ActiveWindowRecorder controls;
    for (IndicatorLight* light : pad->LED)
        ASSERT_TRUE(clickAt(light));
    ASSERT_TRUE(clickAt(pad->Canvas1));
    for (int input : {0, 2, 3, 1}) {
        ASSERT_TRUE(clickAt(pad->InputButton[input]));
        ASSERT_TRUE(waitFor([&] { return pad->InputButton[input]->Value(); })) << "input " << input;
    }
    ASSERT_TRUE(notes.activate());
    // The recorder hears of the change once its event is handled.
    EXPECT_TRUE(waitFor([&] { return controls.activated.back() == notesId; }));
    EXPECT_EQ(controls.activated, (std::vector<xcb_window_t>{slidesId, notesId}));

    ActiveWindowRecorder toggles;
    ASSERT_TRUE(clickAt(pad->PrefsButton));
    ASSERT_TRUE(waitFor([] { return fw::isOpen<Prefs>(); }));
    const xcb_window_t prefs = XWindowFacts(*fw::instance<Prefs>()).id();
    ASSERT_TRUE(waitFor([&] { return activeWindow() == prefs; })) << "the preferences window takes the focus";
    ASSERT_TRUE(clickAt(pad->PrefsButton));
    ASSERT_TRUE(waitFor([] { return !fw::isOpen<Prefs>(); }));
    // Closing the preferences window lets a closing pad quit again.
    Globals::NoQuit = true;
    ASSERT_TRUE(clickAt(pad->BevelButton1));
    ASSERT_TRUE(waitFor([&] { return !pad->isVisible(); }));
    ASSERT_TRUE(slides.activate());
    EXPECT_TRUE(waitFor([&] { return toggles.activated.back() == slidesId; }));
    ASSERT_GE(toggles.activated.size(), 3u);
    EXPECT_EQ(toggles.activated[0], notesId);
    EXPECT_EQ(toggles.activated[1], prefs);
    const std::vector<xcb_window_t> pads{XWindowFacts(*fw::instance<Pad>()).id(),
                                         XWindowFacts(*fw::instance<BigPad>()).id()};
    for (xcb_window_t active : toggles.activated)
        EXPECT_EQ(std::find(pads.begin(), pads.end(), active), pads.end()) << "a pad became the active window";
}

INSTANTIATE_TEST_SUITE_P(Pads, PadFocusTest, testing::Bool(), padName);

// The presenter's window fills the main screen, focused, above every window
// the window manager stacks; the pad still shows over it and takes clicks.
TEST_F(PadUnderWindowManagerTest, StaysAboveAFocusedFullScreenWindowAndWorks)
{
    PadWindow* pad = openPad(false);
    slides.move(primaryMonitorGeometry.topLeft());
    slides.showFullScreen();
    ASSERT_TRUE(slides.activate());
    ASSERT_TRUE(waitFor([&] { return slides.geometry() == primaryMonitorGeometry; }));
    const QPoint beside = pad->geometry().topLeft() - QPoint(20, 20);
    ASSERT_TRUE(waitFor([&] { return screenPixel(beside) == qRgb(200, 0, 200); })) << "the full-screen window shows";

    fw::BevelButton* black = pad->InputButton[0];
    EXPECT_NE(screenPixel(black->mapToGlobal(black->rect().center())), qRgb(200, 0, 200)) << "the pad shows above it";

    ASSERT_TRUE(clickAt(black));
    EXPECT_TRUE(waitFor([&] { return black->Value() && Globals::CurrentBuffer != 0; }));
    EXPECT_EQ(activeWindow(), XWindowFacts(slides).id());
}

// What a taskbar, a pager and the window manager's own buttons go by: the
// pads bypass the window manager, which lists them nowhere and ignores
// requests to minimize or maximize them.
TEST_F(PadUnderWindowManagerTest, NoPadCanBeMinimizedMaximizedOrListed)
{
    openBothPads();
    ASSERT_TRUE(slides.activate());
    const std::vector<PadWindow*> pads{fw::instance<Pad>(), fw::instance<BigPad>()};
    std::vector<QRect> before;
    for (PadWindow* pad : pads) {
        EXPECT_TRUE(XWindowFacts(*pad).overrideRedirect());
        before.push_back(XWindowFacts(*pad).geometry());
        ASSERT_TRUE(xdotool({QStringLiteral("windowminimize"), idOf(*pad)}));
        ASSERT_TRUE(wmctrl({QStringLiteral("-i"), QStringLiteral("-r"), idOf(*pad), QStringLiteral("-b"),
                            QStringLiteral("add,maximized_vert,maximized_horz")}));
    }
    // Handled after the requests above, in the order the server got them.
    ASSERT_TRUE(xdotool({QStringLiteral("windowminimize"), idOf(slides)}));
    ASSERT_TRUE(waitFor([&] { return !XWindowFacts(slides).viewable(); })) << "the window manager minimizes";

    const std::vector<xcb_window_t> listed = XWindowFacts::rootWindows("_NET_CLIENT_LIST");
    EXPECT_NE(std::find(listed.begin(), listed.end(), XWindowFacts(slides).id()), listed.end())
        << "the window manager lists the windows it manages";
    for (std::size_t i = 0; i < pads.size(); ++i) {
        const XWindowFacts facts(*pads[i]);
        EXPECT_TRUE(facts.viewable()) << "pad " << i << " was minimized";
        EXPECT_EQ(facts.geometry(), before[i]) << "pad " << i << " was maximized";
        EXPECT_EQ(std::find(listed.begin(), listed.end(), facts.id()), listed.end()) << "pad " << i << " is listed";
    }
}

struct DragCase {
    const char* name;
    bool large;
    bool hdMode;
    QPoint offset;  // the large pad's corner from the small pad's
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class PadDragTest : public PadUnderWindowManagerTest, public testing::WithParamInterface<DragCase> {};

TEST_P(PadDragTest, APadDraggedByItsBodyMovesAndTheOtherFollows)
{
    const DragCase& c = GetParam();
    Globals::HDmode = c.hdMode;
    PadWindow* pad = openPad(c.large);
    PadWindow* other = c.large ? static_cast<PadWindow*>(fw::instance<Pad>()) : fw::instance<BigPad>();
    const QPoint start = pad->pos();
    const QPoint moveBy(-150, -80);

    ASSERT_TRUE(dragPadBody(*pad, gripOf(*pad) + moveBy));

    const QPoint smallAt = c.large ? start + moveBy + c.offset : start + moveBy;
    const QPoint largeAt = smallAt - c.offset;
    const PadWindow* small = c.large ? other : pad;
    const PadWindow* large = c.large ? pad : other;
    EXPECT_TRUE(waitFor([&] {
        return small->pos() == smallAt && large->pos() == largeAt &&
               QPoint(Globals::PadLeft, Globals::PadTop) == smallAt;
    })) << "small at " << small->pos().x() << "," << small->pos().y() << ", large at " << large->pos().x() << ","
        << large->pos().y();
    EXPECT_EQ(XWindowFacts(*pad).geometry().topLeft(), pad->pos()) << "the window itself moved";
}

INSTANTIATE_TEST_SUITE_P(Cases, PadDragTest,
                         testing::Values(DragCase{"Small", false, false, {192, 148}},
                                         DragCase{"SmallWide", false, true, {150, 88}},
                                         DragCase{"Large", true, false, {192, 148}},
                                         DragCase{"LargeWide", true, true, {150, 88}}),
                         caseName<DragCase>);

struct EdgeCase {
    const char* name;
    bool large;
    Edge edge;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class PadDragPastEdgeTest : public PadUnderWindowManagerTest, public testing::WithParamInterface<EdgeCase> {};

// The pointer goes on past the edge; the pad stops against it, wholly on
// the main screen, and the other pad keeps its corner beside it.
TEST_P(PadDragPastEdgeTest, TheWholePadStaysOnTheMainScreen)
{
    const EdgeCase& c = GetParam();
    PadWindow* pad = openPad(c.large);
    const QPoint end = cornerAfterDragPast(c.edge, pad->pos(), pad->size());

    ASSERT_TRUE(dragPadBody(*pad, pointerAtEdge(c.edge, gripOf(*pad))));

    EXPECT_TRUE(waitFor([&] { return pad->pos() == end; })) << "at " << pad->x() << "," << pad->y();
    EXPECT_EQ(XWindowFacts(*pad).geometry(), QRect(end, pad->size()));
    const QPoint smallAt = c.large ? end + moveOffset(Globals::HDmode) : end;
    EXPECT_EQ(QPoint(Globals::PadLeft, Globals::PadTop), smallAt);
    EXPECT_EQ(fw::instance<BigPad>()->pos(), smallAt - moveOffset(Globals::HDmode));
}

INSTANTIATE_TEST_SUITE_P(Cases, PadDragPastEdgeTest,
                         testing::Values(EdgeCase{"SmallLeft", false, Edge::Left},
                                         EdgeCase{"SmallTop", false, Edge::Top},
                                         EdgeCase{"SmallRight", false, Edge::Right},
                                         EdgeCase{"SmallBottom", false, Edge::Bottom},
                                         EdgeCase{"LargeLeft", true, Edge::Left},
                                         EdgeCase{"LargeTop", true, Edge::Top},
                                         EdgeCase{"LargeRight", true, Edge::Right},
                                         EdgeCase{"LargeBottom", true, Edge::Bottom}),
                         caseName<EdgeCase>);

// With one screen the output is a small rectangle at the top right of the
// main screen, where the presenter may well drag the pad. A focused
// full-screen slideshow fills the screen beneath both.
class PadOverOutputTest : public PadUnderWindowManagerTest {
protected:
    void showSlidesFullScreen()
    {
        slides.move(primaryMonitorGeometry.topLeft());
        slides.showFullScreen();
        ASSERT_TRUE(slides.activate());
        ASSERT_TRUE(waitFor([&] { return slides.geometry() == mainScreenRect(); }));
    }

    // A person's click on an input button of the pad; returns once the
    // switch has run to its end.
    static bool press(PadWindow& pad, int input)
    {
        const bool goesDown = !pad.InputButton[input]->Value();
        return clickAt(pad.InputButton[input]) && waitFor([&] {
                   return pad.InputButton[input]->Value() == goesDown &&
                          fw::instance<Buffer1>()->isVisible() == goesDown &&
                          pad.LED[input]->FillColor() == (goesDown ? QColor(0, 200, 0) : QColor(230, 230, 230));
               });
    }

    // The pointer away from the pads, where no help tag opens over them.
    static bool pointerAway() { return xdotool({"mousemove", "20", "20"}); }
};

// The pad is dragged under the output while Black is on, then Black goes
// off and on from its own button twenty times, and the size switch goes
// there and back: every time the whole pad shows in front of the output.
TEST_F(PadOverOutputTest, APadDraggedUnderTheOutputStaysInFront)
{
    ASSERT_TRUE(setSecondaryMonitor(false));
    PadWindow* pad = openPad(false);
    ASSERT_NO_FATAL_FAILURE(showSlidesFullScreen());
    ASSERT_TRUE(press(*pad, 0));
    const QRect output = outputRect();
    ASSERT_FALSE(pad->geometry().intersects(output)) << "the pad starts beside the output";

    const QPoint under = output.topLeft() + QPoint(60, 40);
    ASSERT_TRUE(dragPadBody(*pad, gripOf(*pad) + under - pad->pos()));
    ASSERT_TRUE(waitFor([&] { return pad->pos() == under; })) << "at " << pad->x() << "," << pad->y();
    EXPECT_TRUE(waitFor([&] { return padShowsOnScreen(*pad); })) << "after the drag";

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_TRUE(press(*pad, 0));
        EXPECT_TRUE(waitFor([&] { return padShowsOnScreen(*pad); })) << "live";
        ASSERT_TRUE(press(*pad, 0));
        EXPECT_TRUE(waitFor([&] { return padShowsOnScreen(*pad); })) << "black";
    }

    BigPad* large = fw::instance<BigPad>();
    ASSERT_TRUE(clickAt(pad->BevelButton1));
    ASSERT_TRUE(waitFor([&] { return large->isVisible() && !pad->isVisible(); }));
    ASSERT_TRUE(large->geometry().intersects(output));
    ASSERT_TRUE(pointerAway());
    EXPECT_TRUE(waitFor([&] { return padShowsOnScreen(*large); })) << "the large pad";
    ASSERT_TRUE(clickAt(large->BevelButton1));
    ASSERT_TRUE(waitFor([&] { return pad->isVisible() && !large->isVisible(); }));
    ASSERT_TRUE(pointerAway());
    EXPECT_TRUE(waitFor([&] { return padShowsOnScreen(*pad); })) << "the small pad again";
    EXPECT_EQ(Globals::CurrentBuffer, 1) << "Black is still on";
}

// Black is on screen 1 when the projector goes: the output moves onto the
// main screen, under the pad, and the pad stays in front.
TEST_F(PadOverOutputTest, APadStaysInFrontOfTheOutputWhenTheProjectorGoes)
{
    Globals::PadLeft = 1000;
    Globals::PadTop = 100;
    PadWindow* pad = openPad(false);
    ASSERT_NO_FATAL_FAILURE(showSlidesFullScreen());
    ASSERT_TRUE(press(*pad, 0));

    ASSERT_TRUE(setSecondaryMonitor(false));

    ASSERT_TRUE(waitFor([&] { return fw::instance<Buffer1>()->geometry() == outputRect(); }));
    ASSERT_TRUE(pad->geometry().intersects(outputRect()));
    EXPECT_TRUE(waitFor([&] { return padShowsOnScreen(*pad); }));
}

}  // namespace
