/*
 * Shows pad-like shaped windows on the test X server and reads the screen back through the capture
 * functions to see whether the desktop shows outside the mask. A green window is placed under the
 * same area first, so each sampled pixel tells the red artwork from what lies beneath. The tests
 * cover making a window transparent before it is shown, remaking one already shown as a
 * 32-bit-deep native window, letting a compositing manager blend the cleared pixels with no shape,
 * and refusing a null window.
 */
#include "ColourWindow.h"
#include "XWindowFacts.h"

#include "desktop/Capture.h"
#include "desktop/Compositor.h"
#include "desktop/FullScreen.h"
#include "desktop/ShapedImage.h"
#include "desktop/Transparency.h"
#include "framework/Exceptions.h"
#include "support/display.h"

#include <QPainter>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Full alpha, so captured pixels compare with these values directly.
constexpr QRgb red = 0xffff0000;
constexpr QRgb green = 0xff00ff00;

// A pad-like window: clears itself, then draws its shaped image.
class ShapedWindow : public QWidget {
public:
    ShapedWindow(const QRect& geometry, std::shared_ptr<desktop::ShapedImage> image)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint), m_image(std::move(image))
    {
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Clearing the whole window first leaves every pixel outside the mask fully transparent,
        // for a shape to cut away or a compositor to blend.
        fw::Graphics(painter, width(), height()).ClearRect(0, 0, width(), height());
        m_image->drawInto(painter, QRect(0, 0, m_image->Width(), m_image->Height()));
    }

private:
    std::shared_ptr<desktop::ShapedImage> m_image;
};

// Red artwork 200x100 whose mask is opaque only in the middle 100x50.
std::shared_ptr<desktop::ShapedImage> redBlockImage()
{
    QImage fill(200, 100, QImage::Format_RGB32);
    fill.fill(Qt::red);
    QImage mask(200, 100, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // The painter is a temporary, so it ends with this statement, before the mask is handed on.
    QPainter(&mask).fillRect(50, 25, 100, 50, Qt::black);
    return std::make_shared<desktop::ShapedImage>(std::make_shared<fw::Picture>(fill),
                                                  std::make_shared<fw::Picture>(mask));
}

QRgb capturedAt(const QPoint& global)
{
    const fw::PicturePtr picture = desktop::captureRect(global.x(), global.y(), 1, 1);
    // A failed capture yields 0, which matches neither colour, so the check fails instead of
    // dereferencing null.
    return picture ? picture->image().pixel(0, 0) : 0;
}

const QRect area(1400, 200, 200, 100);

// Whether the artwork shows over the green window beneath: red inside the
// mask, green around it.
bool showsShapeOverGreen()
{
    // The centre 100,50 and 51,26, just inside the block's corner, must be red; 5,5, 49,50 just
    // left of the block and 100,80 below it must be green.
    return capturedAt(area.topLeft() + QPoint(100, 50)) == red &&
           capturedAt(area.topLeft() + QPoint(51, 26)) == red && capturedAt(area.topLeft() + QPoint(5, 5)) == green &&
           capturedAt(area.topLeft() + QPoint(49, 50)) == green &&
           capturedAt(area.topLeft() + QPoint(100, 80)) == green;
}

TEST(MakeTransparent, ShapedWindowShowsTheDesktopOutsideItsMask)
{
    ColourWindow beneath(Qt::green, area);
    ASSERT_TRUE(beneath.showOnScreen());

    const auto image = redBlockImage();
    ShapedWindow pad(area, image);
    EXPECT_TRUE(desktop::makeTransparent(&pad));  // the dummy server has the Shape extension
    // The mask cuts the native window down to the opaque block, so the green beneath shows where
    // the mask was white.
    pad.setMask(image->opaqueRegion());
    pad.show();

    EXPECT_TRUE(waitFor(showsShapeOverGreen));
    // Depth 32 means the native window carries an alpha channel.
    EXPECT_EQ(XWindowFacts(pad).depth(), 32);
}

// A window that is already on screen gets a native window with an alpha
// channel, at the same place, still shown.
TEST(MakeTransparent, RemakesAWindowThatIsAlreadyShown)
{
    ColourWindow beneath(Qt::green, area);
    ASSERT_TRUE(beneath.showOnScreen());

    const auto image = redBlockImage();
    ShapedWindow pad(area, image);
    pad.show();
    ASSERT_TRUE(waitFor([&] { return XWindowFacts(pad).viewable(); }));
    // Shown before the call, the window starts at depth 24 with no alpha, so depth 32 afterwards
    // proves the native window was remade.
    ASSERT_EQ(XWindowFacts(pad).depth(), 24);

    desktop::makeTransparent(&pad);
    pad.setMask(image->opaqueRegion());

    EXPECT_TRUE(pad.isVisible());
    EXPECT_EQ(pad.geometry(), area);
    const XWindowFacts facts(pad);
    EXPECT_TRUE(waitFor([&] { return facts.viewable(); }));
    EXPECT_EQ(facts.depth(), 32);
    EXPECT_EQ(facts.geometry(), area);
    EXPECT_TRUE(waitFor(showsShapeOverGreen));
}

// With a compositing manager the cleared pixels blend with what lies beneath,
// no shape needed.
TEST(MakeTransparent, ClearedPixelsShowThroughWithACompositor)
{
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    if (!compositor.waitForStarted())
        GTEST_SKIP() << "xcompmgr is not installed";
    // The manager needs a moment before it is seen, so the check polls.
    ASSERT_TRUE(waitFor([] { return desktop::compositorRunning(); }));

    ColourWindow beneath(Qt::green, area);
    ASSERT_TRUE(beneath.showOnScreen());
    const auto image = redBlockImage();
    ShapedWindow pad(area, image);
    EXPECT_TRUE(desktop::makeTransparent(&pad));
    // No setMask here: the compositor alone must blend the cleared pixels with the green beneath.
    pad.show();
    EXPECT_TRUE(waitFor(showsShapeOverGreen));

    compositor.terminate();
    EXPECT_TRUE(compositor.waitForFinished());
    EXPECT_TRUE(waitFor([] { return !desktop::compositorRunning(); }));
}

TEST(WindowProperties, RefuseNoWindow)
{
    // Both window functions throw on a null window.
    EXPECT_THROW(desktop::makeTransparent(nullptr), fw::NilObjectException);
    EXPECT_THROW(desktop::setHideOnFullScreen(nullptr, false), fw::NilObjectException);
}

}  // namespace
