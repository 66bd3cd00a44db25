/*
 * Puts the program's shared state at known values before each pads test and restores it
 * afterwards, with message boxes and unhandled failures recorded in the fixture's vectors. Windows
 * the test left open are closed, and tear-down waits until each is destroyed. The helpers act on
 * the pads as a person would, through xdotool and pointer drags in device pixels, or compare what
 * a pad draws with what the screen shows. `bodyPoint` finds the spot that `gripOf` and
 * `dragPadBody` both hold the pad by.
 */
#include "PadsFixture.h"

#include "support/xinput.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "PictureResources.h"
#include "desktop/DevicePixels.h"
#include "framework/ApplicationFolderForTesting.h"
#include "framework/Dispatch.h"
#include "framework/TestHooks.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "support/closing.h"
#include "support/display.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>

void PadsFixture::SetUp()
{
    fw::setApplicationFolderForTesting(CORVANE_STAGE_DIR);
    resetPictureResourcesForTesting();
    // Both hooks capture `this`; TearDown clears them so neither outlives the fixture.
    fw::testhooks::setMsgBoxHook([this](const QString& text) { messages.push_back(text); });
    fw::setUnhandledFailureHandler([this](const std::string& what) { failures.push_back(what); });

    Globals::HDmode = false;
    Globals::PadSize = 1;
    Globals::PadLeft = 600;
    Globals::PadTop = 300;
    Globals::LogoFile.clear();
    Globals::StillFile.clear();
    Globals::LogoBkgnd = Black();
    Globals::StillBkgnd = Black();
    Globals::Buffer1Image = Black();
    Globals::Buffer2Image = Black();
    Globals::CurrentBuffer = 0;
    Globals::TransitionType = 0;
    // Closing a pad would quit the test run otherwise.
    Globals::NoQuit = true;
    Globals::LogoButtonText = "Logo";
    Globals::StillButtonText = "Still";
}

void PadsFixture::TearDown()
{
    // A QPointer turns null once its widget is destroyed, so the wait below ends only when every
    // window gathered here is really gone.
    std::vector<QPointer<QWidget>> closing;
    closeIfOpen<Pad>(closing);
    closeIfOpen<BigPad>(closing);
    closeIfOpen<Buffer2>(closing);
    closeIfOpen<Buffer1>(closing);
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(closing.begin(), closing.end(), [](const QPointer<QWidget>& w) { return w.isNull(); });
    }));
    fw::testhooks::setMsgBoxHook({});
    fw::resetUnhandledFailureHandler();
    fw::setApplicationFolderForTesting({});
    // The streamed message is evaluated only when the expectation fails, so `front()` is reached
    // only with at least one failure recorded.
    EXPECT_TRUE(failures.empty()) << failures.front();
}

void PadsFixture::openBothPads()
{
    Pad* small = fw::instance<Pad>();
    BigPad* large = fw::instance<BigPad>();
    ASSERT_TRUE(waitFor([&] { return small->isVisible() && large->isVisible(); }));
}

void PadsFixture::openPadsAsAtStartUp()
{
    // An ASSERT inside a helper only returns from that helper; this wrapper stops this one too.
    ASSERT_NO_FATAL_FAILURE(openBothPads());
    BigPad* large = fw::instance<BigPad>();
    large->Timer1->setMode(fw::Timer::Off);
    large->Hide();
}

void PadsFixture::expectLights(int selected)
{
    const QColor lightOff(230, 230, 230);
    const QColor lightSelected(0, 200, 0);
    // The casts give the initializer list a single element type, PadWindow*.
    for (PadWindow* pad :
         {static_cast<PadWindow*>(fw::instance<Pad>()), static_cast<PadWindow*>(fw::instance<BigPad>())})
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pad->LED[i]->FillColor(), i == selected ? lightSelected : lightOff)
                << pad->Title().toStdString() << " LED " << i;
}

fw::PicturePtr PadsFixture::solidPicture(const QColor& colour, int width, int height)
{
    fw::PicturePtr picture = fw::Picture::create(width, height);
    picture->image().fill(colour);
    return picture;
}

bool PadsFixture::dragWindowTo(QWidget& window, QPoint topLeft)
{
    return xdotool({QStringLiteral("windowmove"), QString::number(window.winId()), QString::number(topLeft.x()),
                    QString::number(topLeft.y())});
}

QPoint PadsFixture::bodyPoint(const PadWindow& pad, QPoint target)
{
    QPoint nearest;
    int nearestDistance = std::numeric_limits<int>::max();
    // The 3-pixel border leaves room for the 7x7 square around (x, y), which spans x-3 to x+3, so
    // at x = 3 it starts at column 0 and must lie wholly inside the mask.
    for (int y = 3; y < pad.height() - 3; ++y) {
        for (int x = 3; x < pad.width() - 3; ++x) {
            // Ties keep the first point found, the top-most and then left-most, because only a
            // strictly smaller distance replaces it.
            const int distance = (QPoint(x, y) - target).manhattanLength();
            if (distance < nearestDistance && !pad.childAt(x, y) && pad.mask().contains(QRect(x - 3, y - 3, 7, 7))) {
                nearest = {x, y};
                nearestDistance = distance;
            }
        }
    }
    // The search never reaches (0, 0), so the null point here can only mean that no point
    // qualified.
    return nearest;
}

QPoint PadsFixture::gripOf(const PadWindow& pad) { return pad.mapToGlobal(bodyPoint(pad, pad.rect().center())); }

bool PadsFixture::dragPadBody(const PadWindow& pad, QPoint to)
{
    if (bodyPoint(pad, pad.rect().center()).isNull()) {
        ADD_FAILURE() << "the pad has no body to hold";
        return false;
    }
    // Each global point is mapped as a 1x1 rectangle, whose top-left corner is the device pixel
    // under it.
    const auto device = [](QPoint global) { return desktop::toDevicePixels(QRect(global, QSize(1, 1))).topLeft(); };
    return dragGlobal(device(gripOf(pad)), device(to));
}

bool PadsFixture::padShowsOnScreen(PadWindow& pad)
{
    // ARGB32 keeps the pad's alpha, so only pixels it paints opaque are compared; transparent
    // parts of its shape show what lies beneath.
    const QImage drawn = pad.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shown = grabScreenRect(pad.geometry()).convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size())
        return false;
    // The grab is in device pixels, so the canvas geometry is scaled: a 100x50 canvas at (10, 20)
    // with ratio 2 skips 200x100 at (20, 40).
    const QRect preview = QRectF(QRectF(pad.Canvas1->geometry()).topLeft() * pad.devicePixelRatioF(),
                                 QSizeF(pad.Canvas1->size()) * pad.devicePixelRatioF())
                              .toAlignedRect();
    // Each channel may differ by at most 16, allowing for small colour changes between drawing and
    // display.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 16 && std::abs(qGreen(a) - qGreen(b)) <= 16 &&
               std::abs(qBlue(a) - qBlue(b)) <= 16;
    };
    // Every few pixels where the pad draws itself opaque.
    for (int y = 0; y < drawn.height(); y += 3) {
        for (int x = 0; x < drawn.width(); x += 3) {
            const QRgb pixel = drawn.pixel(x, y);
            if (qAlpha(pixel) == 255 && !preview.contains(x, y) && !near(shown.pixel(x, y), pixel))
                return false;
        }
    }
    return true;
}

QMenu* PadsFixture::openContextMenu(QWidget& widget)
{
    const QPoint global = widget.mapToGlobal(widget.rect().center());
    if (!xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                  QStringLiteral("click"), QStringLiteral("3")}))
        return nullptr;
    QMenu* menu = nullptr;
    // The condition stores the active pop-up on each try; if none appears before the wait gives
    // up, `menu` stays null.
    waitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    return menu;
}

QRgb screenPixel(QPoint global)
{
    const QImage pixel = grabScreenRect(QRect(global, QSize(1, 1)));
    // A failed capture gives 0.
    return pixel.isNull() ? 0 : pixel.pixel(0, 0);
}

std::string aspectRatioName(const testing::TestParamInfo<bool>& hdMode)
{
    return hdMode.param ? "SixteenByNine" : "FourByThree";
}

std::string screensName(const testing::TestParamInfo<bool>& secondaryOn)
{
    return secondaryOn.param ? "TwoScreens" : "OneScreen";
}

void PrintTo(const QPoint& point, std::ostream* os) { *os << "(" << point.x() << ", " << point.y() << ")"; }

void PrintTo(const QSize& size, std::ostream* os) { *os << size.width() << "x" << size.height(); }

void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << rect.width() << "x" << rect.height() << " at (" << rect.x() << ", " << rect.y() << ")";
}
