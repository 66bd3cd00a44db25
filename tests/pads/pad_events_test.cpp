// What the pads do as windows: a dragged pad stays within the main screen's
// edges and takes the other pad along; the size switch; the
// closing; the live preview of the output screen.

#include "PadsFixture.h"
#include "Quarters.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "framework/Application.h"
#include "support/desktop_programs.h"
#include "support/display.h"
#include "support/xinput.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct MoveCase {
    const char* name;
    bool hdMode;
    bool moveLarge;  // drag the large pad, else the small one
    QPoint dragTo;
    QPoint smallAt;  // where the small pad ends, and so PadLeft, PadTop
    QPoint largeAt;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class PadMoveTest : public PadsFixture, public testing::WithParamInterface<MoveCase> {};

// The main screen is 1280x800; the small pad 142x300 (4:3) or 184x300 (16:9),
// the large pad 334x448 or 334x388.
const MoveCase moveCases[] = {
    {"Small", false, false, {500, 400}, {500, 400}, {308, 252}},
    {"SmallWide", true, false, {500, 400}, {500, 400}, {350, 312}},
    {"SmallPastTheRightEdge", false, false, {1200, 100}, {1138, 100}, {946, -48}},
    {"SmallRightEdgeOnTheScreenEdge", false, false, {1138, 100}, {1138, 100}, {946, -48}},
    {"SmallPastTheBottomEdge", false, false, {400, 700}, {400, 500}, {208, 352}},
    {"SmallPastTheLeftAndTopEdges", false, false, {-40, -30}, {0, 0}, {-192, -148}},
    {"Large", false, true, {308, 252}, {500, 400}, {308, 252}},
    {"LargeWide", true, true, {350, 312}, {500, 400}, {350, 312}},
    {"LargePastTheRightEdge", false, true, {1000, 100}, {1138, 248}, {946, 100}},
    {"LargePastTheLeftAndTopEdges", false, true, {-40, -30}, {192, 148}, {0, 0}},
};

TEST_P(PadMoveTest, KeepsBothPadsCornerToCorner)
{
    const MoveCase& c = GetParam();
    Globals::HDmode = c.hdMode;
    Globals::PadLeft = 700;
    Globals::PadTop = 200;
    openBothPads();
    Pad* small = fw::instance<Pad>();
    BigPad* large = fw::instance<BigPad>();

    ASSERT_TRUE(dragWindowTo(c.moveLarge ? static_cast<QWidget&>(*large) : *small, c.dragTo));

    EXPECT_TRUE(waitFor([&] {
        return small->pos() == c.smallAt && large->pos() == c.largeAt &&
               QPoint(Globals::PadLeft, Globals::PadTop) == c.smallAt;
    })) << "small at " << small->x() << "," << small->y() << ", large at " << large->x() << "," << large->y()
        << ", PadLeft, PadTop " << Globals::PadLeft << "," << Globals::PadTop;
}

INSTANTIATE_TEST_SUITE_P(Cases, PadMoveTest, testing::ValuesIn(moveCases),
                         caseName<MoveCase>);

struct SwitchCase {
    const char* name;
    bool hdMode;
    int padTop;
    int largeTopAfter;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class PadSizeSwitchTest : public PadsFixture, public testing::WithParamInterface<SwitchCase> {};

// The large pad is first put at top 10: the switch moves it to 38 only when
// the small pad's top less 148 lies above 38, in both aspect ratios.
TEST_P(PadSizeSwitchTest, PlusShowsTheLargePadWithTheCurrentFrame)
{
    const SwitchCase& c = GetParam();
    Globals::HDmode = c.hdMode;
    Globals::PadTop = c.padTop;
    openBothPads();
    Pad* small = fw::instance<Pad>();
    BigPad* large = fw::instance<BigPad>();
    large->setTop(10);
    large->Hide();
    large->Timer1->setMode(fw::Timer::Off);
    small->snapshot = solidPicture(Qt::red);

    small->BevelButton1->click();

    EXPECT_EQ(large->Top(), c.largeTopAfter);
    EXPECT_EQ(large->Left(), Globals::PadLeft - 192);
    EXPECT_EQ(Globals::PadTop, c.padTop);
    EXPECT_EQ(Globals::PadSize, 2);
    EXPECT_TRUE(large->isVisible());
    EXPECT_FALSE(small->isVisible());
    EXPECT_EQ(large->snapshot, small->snapshot);
    EXPECT_EQ(large->Timer1->Mode(), fw::Timer::Multiple);
    EXPECT_EQ(small->Timer1->Mode(), fw::Timer::Off);
}

INSTANTIATE_TEST_SUITE_P(Cases, PadSizeSwitchTest,
                         testing::Values(SwitchCase{"Top185", false, 185, 38}, SwitchCase{"Top186", false, 186, 10},
                                         SwitchCase{"WideTop185", true, 185, 38},
                                         SwitchCase{"WideTop186", true, 186, 10}),
                         caseName<SwitchCase>);

class PadSizeSwitchBackTest : public PadsFixture {};

TEST_F(PadSizeSwitchBackTest, MinusReturnsToTheSmallPadWithoutMovingIt)
{
    Globals::PadTop = 100;
    openBothPads();
    Pad* small = fw::instance<Pad>();
    BigPad* large = fw::instance<BigPad>();
    small->BevelButton1->click();
    const QPoint smallAt = small->pos();
    large->snapshot = solidPicture(Qt::blue);

    large->BevelButton1->click();

    EXPECT_EQ(Globals::PadSize, 1);
    EXPECT_TRUE(small->isVisible());
    EXPECT_FALSE(large->isVisible());
    EXPECT_EQ(small->pos(), smallAt);
    EXPECT_EQ(small->snapshot, large->snapshot);
    EXPECT_EQ(small->Timer1->Mode(), fw::Timer::Multiple);
    EXPECT_EQ(large->Timer1->Mode(), fw::Timer::Off);
}

class PadCloseTest : public PadsFixture, public testing::WithParamInterface<bool> {};

TEST_P(PadCloseTest, SmallPadStoresItsCornerAndHidesTheOutputWindowOnTop)
{
    Globals::HDmode = GetParam();
    openBothPads();
    Pad* small = fw::instance<Pad>();
    Globals::SetBuffer(1, true, 0);
    Globals::SetBuffer(2, true, 0);
    Globals::CurrentBuffer = 2;
    small->move(321, 123);

    small->Close();

    EXPECT_EQ(QPoint(Globals::PadLeft, Globals::PadTop), QPoint(321, 123));
    EXPECT_FALSE(fw::instance<Buffer2>()->isVisible());
    EXPECT_TRUE(fw::instance<Buffer1>()->isVisible());
    EXPECT_EQ(Globals::CurrentBuffer, 2);
}

// 192, 148 in both aspect ratios, and the output stays as it is.
TEST_P(PadCloseTest, LargePadStoresItsCornerPlusTheLayoutOffset)
{
    Globals::HDmode = GetParam();
    openBothPads();
    BigPad* large = fw::instance<BigPad>();
    Globals::SetBuffer(1, true, 0);
    Globals::CurrentBuffer = 1;
    large->move(100, 50);

    large->Close();

    EXPECT_EQ(QPoint(Globals::PadLeft, Globals::PadTop), QPoint(292, 198));
    EXPECT_TRUE(fw::instance<Buffer1>()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, PadCloseTest, testing::Bool(),
                         aspectRatioName);

class PreviewFixture : public PadsFixture {
protected:
    void TearDown() override
    {
        PadsFixture::TearDown();
        setSecondaryMonitor(true);
    }

    // Only the small pad in use, as after start-up, so the screen shows it.
    Pad* smallPadInUse()
    {
        openBothPads();
        BigPad* large = fw::instance<BigPad>();
        large->Timer1->setMode(fw::Timer::Off);
        large->Hide();
        return fw::instance<Pad>();
    }

    static QRect globalRect(const QWidget& widget)
    {
        return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    }
};

class PadPreviewTest : public PreviewFixture, public testing::WithParamInterface<bool> {};

// A picture of four quarters: red, green / blue, yellow.
fw::PicturePtr quarters()
{
    fw::PicturePtr picture = fw::Picture::create(64, 48);
    QPainter painter(&picture->image());
    painter.fillRect(0, 0, 32, 24, Qt::red);
    painter.fillRect(32, 0, 32, 24, Qt::green);
    painter.fillRect(0, 24, 32, 24, Qt::blue);
    painter.fillRect(32, 24, 32, 24, Qt::yellow);
    return picture;
}

bool showsQuarters(const QImage& image)
{
    const int right = image.width() - 10;
    const int bottom = image.height() - 10;
    return image.pixel(10, 10) == qRgb(255, 0, 0) && image.pixel(right, 10) == qRgb(0, 255, 0) &&
           image.pixel(10, bottom) == qRgb(0, 0, 255) && image.pixel(right, bottom) == qRgb(255, 255, 0);
}

// The output shows four quarters; the running preview must show the whole
// output (screen 1, or the single-screen rectangle) stretched over the
// preview, each quarter at its place, on the screen.
TEST_P(PadPreviewTest, ShowsTheWholeOutputStretchedOverThePreview)
{
    const bool secondaryOn = GetParam();
    ASSERT_TRUE(setSecondaryMonitor(secondaryOn));
    Pad* small = smallPadInUse();
    Globals::Buffer1Image = quarters();
    Globals::SetBuffer(1, true, 0);
    // Each frame is taken at the preview's size.
    const QSize preview(128, 96);

    ASSERT_TRUE(waitFor([&] {
        const fw::PicturePtr frame = small->snapshot;
        return frame && frame->image().size() == preview && showsQuarters(frame->image());
    }));
    ASSERT_TRUE(waitFor([&] { return showsQuarters(grabScreenRect(globalRect(*small->Canvas1))); }));
}

// The preview repaints its canvas alone: the rest of the pad, artwork and
// controls, looks on the screen as it did before the preview ran.
TEST_F(PreviewFixture, LeavesThePadAroundThePreviewUntouched)
{
    // No tooltip over the pad.
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")}));
    Pad* small = smallPadInUse();
    small->Timer1->setMode(fw::Timer::Off);
    // The pad painted and settled: its Logo button shows, and two grabs agree.
    const QPoint logoButton = small->InputButton[2]->geometry().center();
    QImage before;
    ASSERT_TRUE(waitFor([&] {
        const QImage now = grabScreenRect(globalRect(*small));
        const bool settled = !now.isNull() && now == before && qGray(now.pixel(logoButton)) > 128;
        before = now;
        return settled;
    }));

    Globals::Buffer1Image = quarters();
    Globals::SetBuffer(1, true, 0);
    small->Timer1->setMode(fw::Timer::Multiple);
    ASSERT_TRUE(waitFor([&] { return showsQuarters(grabScreenRect(globalRect(*small->Canvas1))); }));
    small->Timer1->setMode(fw::Timer::Off);
    const QImage after = grabScreenRect(globalRect(*small));

    ASSERT_EQ(after.size(), before.size());
    const QRect canvas = small->Canvas1->geometry();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (!canvas.contains(x, y) && after.pixel(x, y) != before.pixel(x, y))
                ++changed;
        }
    }
    EXPECT_EQ(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, PadPreviewTest, testing::Bool(),
                         screensName);

struct FollowOnPadCase {
    const char* name;
    std::optional<RunningCompositor::Kind> compositor;
};

void PrintTo(const FollowOnPadCase& c, std::ostream* os) { *os << c.name; }

class PreviewOnThePadTest : public PreviewFixture, public testing::WithParamInterface<FollowOnPadCase> {};

// Screen 1 changes again and again under the running preview: on the small
// pad, on the large pad after a press of "+", and on the small pad again
// after "-". Each change shows on the pad in use, screen 1 scaled down over
// the whole preview, with or without a compositing manager.
TEST_P(PreviewOnThePadTest, FollowsScreenOneThroughTheSizeSwitch)
{
    std::optional<RunningCompositor> compositor;
    if (GetParam().compositor) {
        compositor.emplace(*GetParam().compositor);
        ASSERT_TRUE(compositor->start());
    }
    const Quarters screenOne{qRgb(220, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 220), qRgb(230, 200, 40)};
    QuartersWindow live(screenOne, secondaryMonitorGeometry);
    ASSERT_TRUE(live.showOnScreen());
    Pad* small = smallPadInUse();
    BigPad* large = fw::instance<BigPad>();
    EXPECT_TRUE(previewFollows(live, *small->Canvas1, screenOne, 10)) << "small pad";

    ASSERT_TRUE(clickAt(small->BevelButton1));
    ASSERT_TRUE(waitFor([&] { return large->isVisible() && !small->isVisible(); }));
    EXPECT_TRUE(previewFollows(live, *large->Canvas1, screenOne, 10)) << "large pad";

    ASSERT_TRUE(clickAt(large->BevelButton1));
    ASSERT_TRUE(waitFor([&] { return small->isVisible() && !large->isVisible(); }));
    EXPECT_TRUE(previewFollows(live, *small->Canvas1, screenOne, 10)) << "small pad again";
}

INSTANTIATE_TEST_SUITE_P(Desktops, PreviewOnThePadTest,
                         testing::Values(FollowOnPadCase{"Plain", std::nullopt},
                                         FollowOnPadCase{"Xcompmgr", RunningCompositor::Kind::Xcompmgr},
                                         FollowOnPadCase{"Picom", RunningCompositor::Kind::Picom}),
                         caseName<FollowOnPadCase>);

// A window filled with one colour at a fixed place: override-redirect like
// the output windows, or a plain client window.
class PaintedWindow : public QWidget {
public:
    PaintedWindow(bool overrideRedirect, const QRect& geometry)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                       (overrideRedirect ? Qt::X11BypassWindowManagerHint : Qt::Widget));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(true);
        setGeometry(geometry);
    }

    void fill(const QColor& colour)
    {
        QPalette background = palette();
        background.setColor(QPalette::Window, colour);
        setPalette(background);
        update();
    }
};

struct PreviewFollowCase {
    const char* name;
    bool compositor;
    bool overrideRedirect;
};

class PreviewFollowTest : public PreviewFixture, public testing::WithParamInterface<PreviewFollowCase> {
protected:
    // The colour the latest preview frame shows at a point of screen 1.
    static QRgb previewPixel(const Pad& pad, QPoint global)
    {
        const fw::PicturePtr frame = pad.snapshot;
        if (!frame)
            return 0;
        const QRect output = secondaryMonitorGeometry;
        const QImage& image = frame->image();
        const QPoint local = global - output.topLeft();
        return image.pixel(local.x() * image.width() / output.width(), local.y() * image.height() / output.height()) |
               0xff000000u;
    }

    // Lets every event the server sent so far arrive: a round trip on Qt's
    // connection, then the events queued before its reply.
    static void takeServerEvents()
    {
        grabScreenRect(QRect(secondaryMonitorGeometry.topLeft(), QSize(1, 1)));
        QCoreApplication::processEvents();
    }

    // Ticks by hand until the preview keeps its frame for fifteen ticks in a
    // row, every event in between taken. Drawing that comes late (a loaded
    // compositing manager repainting) only puts it off; a preview that
    // captures quiet screens again and again never gets there.
    static bool settle(Pad& pad)
    {
        int kept = 0;
        return waitFor([&] {
            const fw::PicturePtr before = pad.snapshot;
            takeServerEvents();
            pad.Timer1_Action();
            kept = before && pad.snapshot == before ? kept + 1 : 0;
            return kept >= 15;
        });
    }

    // The small pad in use on the case's desktop, its timer stopped so that
    // the test ticks it by hand.
    Pad* padTickedByHand()
    {
        if (GetParam().compositor) {
            EXPECT_TRUE(compositor.start());
        }
        Pad* small = smallPadInUse();
        small->Timer1->setMode(fw::Timer::Off);
        return small;
    }

    RunningCompositor compositor;
};

// The preview takes a picture only after something was drawn, and then shows
// whatever was drawn on screen 1: a window shown, painted again, moved; the
// output windows of the input switch.
TEST_P(PreviewFollowTest, CapturesOnlyAfterDrawingAndShowsWhatWasDrawn)
{
    const PreviewFollowCase c = GetParam();
    Pad* small = padTickedByHand();
    ASSERT_TRUE(settle(*small)) << "a quiet screen was captured again and again";

    small->Timer1->setMode(fw::Timer::Multiple);
    const QRect place(secondaryMonitorGeometry.topLeft() + QPoint(480, 270), QSize(480, 270));
    PaintedWindow window(c.overrideRedirect, place);
    window.fill(Qt::red);
    window.show();
    EXPECT_TRUE(waitFor([&] { return previewPixel(*small, place.center()) == qRgb(255, 0, 0); })) << "shown";
    window.fill(Qt::green);
    EXPECT_TRUE(waitFor([&] { return previewPixel(*small, place.center()) == qRgb(0, 255, 0); })) << "painted";
    const QPoint moved = place.center() + QPoint(800, 400);
    window.move(place.topLeft() + QPoint(800, 400));
    EXPECT_TRUE(waitFor([&] {
        return previewPixel(*small, moved) == qRgb(0, 255, 0) && previewPixel(*small, place.center()) != qRgb(0, 255, 0);
    })) << "moved";

    // Under the output windows, which then cover it and uncover it again.
    const QPoint output = secondaryMonitorGeometry.center();
    window.move(output - QPoint(place.width() / 2, place.height() / 2));
    EXPECT_TRUE(waitFor([&] { return previewPixel(*small, output) == qRgb(0, 255, 0); })) << "under the output";
    Globals::LogoBkgnd = solidPicture(Qt::blue);
    Globals::SelectInput(2, true, false);
    EXPECT_TRUE(waitFor([&] { return previewPixel(*small, output) == qRgb(0, 0, 255); })) << "Logo";
    Globals::SelectInput(0, true, false);
    EXPECT_TRUE(waitFor([&] { return previewPixel(*small, output) == qRgb(0, 0, 0); })) << "Black";
    Globals::SelectInput(0, false, false);
    EXPECT_TRUE(waitFor([&] { return previewPixel(*small, output) == qRgb(0, 255, 0); })) << "live";
}

// Drawing on the main screen, however often, takes no picture of screen 1;
// drawing on screen 1 after it still does.
TEST_P(PreviewFollowTest, DrawingOnTheMainScreenTakesNoCapture)
{
    const PreviewFollowCase c = GetParam();
    Pad* small = padTickedByHand();
    const QRect onMain(100, 100, 400, 300);
    PaintedWindow video(c.overrideRedirect, onMain);
    video.fill(Qt::red);
    video.show();
    ASSERT_TRUE(waitFor([&] { return grabScreenRect(onMain).pixel(200, 150) == qRgb(255, 0, 0); }));
    ASSERT_TRUE(settle(*small));
    const fw::PicturePtr quiet = small->snapshot;

    for (int frame = 0; frame < 20; ++frame) {
        const QColor colour = frame % 2 ? Qt::red : Qt::blue;
        video.fill(colour);
        ASSERT_TRUE(waitFor([&] { return grabScreenRect(onMain).pixel(200, 150) == colour.rgb(); })) << frame;
        takeServerEvents();
        small->Timer1_Action();
        ASSERT_EQ(small->snapshot, quiet) << "drawing on the main screen took a capture, frame " << frame;
    }

    const QRect onOutput(secondaryMonitorGeometry.topLeft() + QPoint(480, 270), QSize(480, 270));
    PaintedWindow window(c.overrideRedirect, onOutput);
    window.fill(Qt::green);
    window.show();
    EXPECT_TRUE(waitFor([&] {
        takeServerEvents();
        small->Timer1_Action();
        return previewPixel(*small, onOutput.center()) == qRgb(0, 255, 0);
    })) << "drawing on screen 1 took no capture";
}

INSTANTIATE_TEST_SUITE_P(Desktops, PreviewFollowTest,
                         testing::Values(PreviewFollowCase{"OverrideRedirect", false, true},
                                         PreviewFollowCase{"ClientWindow", false, false},
                                         PreviewFollowCase{"OverrideRedirectComposited", true, true},
                                         PreviewFollowCase{"ClientWindowComposited", true, false}),
                         caseName<PreviewFollowCase>);

class PadBlankPreviewTest : public PadsFixture {};

TEST_F(PadBlankPreviewTest, ANilFrameLeavesThePreviewBlank)
{
    openBothPads();
    Pad* small = fw::instance<Pad>();
    small->Timer1->setMode(fw::Timer::Off);
    small->snapshot = solidPicture(Qt::red);
    const QImage withFrame = small->Canvas1->grab().toImage();

    small->snapshot = nullptr;
    const QImage blank = small->Canvas1->grab().toImage();

    EXPECT_EQ(withFrame.pixelColor(64, 48), QColor(Qt::red));
    EXPECT_NE(blank.pixelColor(64, 48), QColor(Qt::red));
}

// A preview tick that comes before the pad's first paint (a busy start-up)
// takes no capture: the pad's first paint comes first.
TEST_F(PadBlankPreviewTest, NoCaptureBeforeThePadsFirstPaint)
{
    Pad* small = fw::instance<Pad>();
    const fw::PicturePtr first = solidPicture(Qt::red);
    small->snapshot = first;

    small->Timer1_Action();

    EXPECT_EQ(small->snapshot, first);
    EXPECT_TRUE(waitFor([&] { return small->snapshot != first; })) << "the preview starts once the pad is painted";
}

// A menu's action by its text.
QAction* actionNamed(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

class PadContextMenuTest : public PadsFixture, public testing::WithParamInterface<bool> {};

// A right click on the pad body offers the menu bar's commands, the
// application menu's "About Corvane...", "Preferences..." (which runs the
// application's "Preferences" command) and "Quit Corvane", and "Close".
TEST_P(PadContextMenuTest, OffersTheMenuCommandsPreferencesQuitAndClose)
{
    fw::Application application;
    int preferencesRuns = 0;
    application.bindMenuCommand(QStringLiteral("Preferences"), [&] {
        ++preferencesRuns;
        return false;
    });
    fw::registerApplication(&application);
    openBothPads();
    PadWindow* pad = GetParam() ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();

    QMenu* menu = openContextMenu(*pad->Canvas1);
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, QStringList({"&Edit", "-", "About Corvane...", "Preferences...", "Quit Corvane", "-", "Close"}));
    const QAction* quit = actionNamed(*menu, QStringLiteral("Quit Corvane"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_TRUE(quit->isShortcutVisibleInContextMenu());
    actionNamed(*menu, QStringLiteral("Preferences..."))->trigger();
    menu->close();
    fw::registerApplication(nullptr);
    EXPECT_EQ(preferencesRuns, 1);
}

INSTANTIATE_TEST_SUITE_P(Pads, PadContextMenuTest, testing::Bool(), [](const testing::TestParamInfo<bool>& large) {
    return std::string(large.param ? "Large" : "Small");
});

struct CloseItemCase {
    const char* name;
    bool large;
    QPoint storedCorner;  // PadLeft, PadTop for a pad at 300, 200
};

void PrintTo(const CloseItemCase& c, std::ostream* os) { *os << c.name; }

class PadCloseItemTest : public PadsFixture, public testing::WithParamInterface<CloseItemCase> {};

// The pads have no close box: the menu's "Close" closes the pad as the close
// box did, through its Close event.
TEST_P(PadCloseItemTest, CloseRunsThePadsCloseEvent)
{
    const CloseItemCase& c = GetParam();
    openBothPads();
    PadWindow* pad = c.large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();
    (c.large ? static_cast<PadWindow*>(fw::instance<Pad>()) : fw::instance<BigPad>())->Hide();
    pad->move(300, 200);
    QPointer<PadWindow> closing = pad;

    QMenu* menu = openContextMenu(*pad->Canvas1);
    ASSERT_NE(menu, nullptr);
    const QAction* close = actionNamed(*menu, QStringLiteral("Close"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(clickAt(menu, menu->actionGeometry(const_cast<QAction*>(close)).center()));

    EXPECT_TRUE(waitFor([&] { return closing.isNull(); }));
    EXPECT_EQ(QPoint(Globals::PadLeft, Globals::PadTop), c.storedCorner);
}

INSTANTIATE_TEST_SUITE_P(Pads, PadCloseItemTest,
                         testing::Values(CloseItemCase{"Small", false, {300, 200}},
                                         CloseItemCase{"Large", true, {492, 348}}),
                         caseName<CloseItemCase>);

class PadCloseFadeTest : public PadsFixture {};

// Closing the small pad hides the output on top with the transition: midway
// the output screen shows neither the logo nor what lies beneath, but a blend.
TEST_F(PadCloseFadeTest, TheSmallPadsCloseFadesTheOutputOut)
{
    RunningCompositor compositor;
    ASSERT_TRUE(compositor.start());
    openBothPads();
    fw::instance<BigPad>()->Hide();
    Pad* small = fw::instance<Pad>();
    const QPoint output = secondaryMonitorGeometry.center();
    const QRgb beneath = screenPixel(output);
    Globals::LogoBkgnd = solidPicture(beneath == qRgb(255, 0, 0) ? Qt::green : Qt::red);
    const QRgb logo = Globals::LogoBkgnd->image().pixel(0, 0);
    Globals::SelectInput(2, true, false);
    ASSERT_TRUE(waitFor([&] { return screenPixel(output) == logo; }));
    Globals::TransitionType = 5;

    std::vector<QRgb> seen;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { seen.push_back(screenPixel(output)); });
    sampler.start(20);
    QMenu* menu = openContextMenu(*small->Canvas1);
    ASSERT_NE(menu, nullptr);
    QAction* close = actionNamed(*menu, QStringLiteral("Close"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(clickAt(menu, menu->actionGeometry(close).center()));
    ASSERT_TRUE(waitFor([] { return !fw::isOpen<Pad>(); }));
    sampler.stop();

    EXPECT_FALSE(fw::instance<Buffer1>()->isVisible());
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](QRgb pixel) { return pixel != logo && pixel != beneath; }))
        << "no blend in " << seen.size() << " captures";
    EXPECT_TRUE(waitFor([&] { return screenPixel(output) == beneath; }));
}

}  // namespace
