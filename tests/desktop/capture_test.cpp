#include "ColourWindow.h"

#include "desktop/Capture.h"
#include "desktop/WindowSystem.h"
#include "desktop/qt/QtScreenGrab.h"
#include "desktop/x11/RootCapture.h"
#include "desktop/x11/ServerScaler.h"
#include "support/display.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr QRgb red = 0xffff0000;
constexpr QRgb green = 0xff00ff00;
constexpr QRgb blue = 0xff0000ff;

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Every way a capture is taken, each tested on its own: the fallbacks must
// give the same pixels as the fast path.
struct GrabPath {
    std::string name;
    // The rectangle, or with a non-empty size that rectangle scaled to it.
    std::function<QImage(const QRect&, const QSize&)> grab;
};

void PrintTo(const GrabPath& path, std::ostream* out)
{
    *out << path.name;
}

std::vector<GrabPath> grabPaths()
{
    return {
        {"SharedMemory",
         [](const QRect& r, const QSize& size) {
             desktop::x11::RootCapture capture(connection(), 0);
             EXPECT_EQ(capture.method(), desktop::x11::RootCapture::Method::SharedMemory);
             return capture.grab(r, size);
         }},
        {"GetImage",
         [](const QRect& r, const QSize& size) {
             desktop::x11::RootCapture capture(connection(), 0, desktop::x11::RootCapture::Method::GetImage);
             EXPECT_EQ(capture.method(), desktop::x11::RootCapture::Method::GetImage);
             return capture.grab(r, size);
         }},
        {"ServerScaler",
         [](const QRect& r, const QSize& size) {
             desktop::x11::RootCapture root(connection(), 0);
             const auto scaler = desktop::x11::ServerScaler::create(connection(), root);
             EXPECT_NE(scaler, nullptr);
             // Unscaled, the server copies pixel for pixel.
             return scaler ? scaler->grab(r, size.isEmpty() ? r.size() : size) : QImage();
         }},
        {"Qt", [](const QRect& r, const QSize&) { return desktop::qt::grabScreens(r); }},
        {"Public",
         [](const QRect& r, const QSize& size) {
             const fw::PicturePtr picture = desktop::captureRect(r.x(), r.y(), r.width(), r.height(), size);
             return picture ? picture->image() : QImage();
         }},
    };
}

class GrabPathTest : public testing::TestWithParam<GrabPath> {};

// A window on each screen and one across the border between them: each
// capture must find every window at its place, whatever screen it lies on.
TEST_P(GrabPathTest, FindsWindowsOfKnownColourAtTheirPlace)
{
    ColourWindow onPrimary(Qt::red, QRect(100, 150, 60, 40));
    ColourWindow onSecondary(Qt::green, QRect(1500, 300, 80, 50));
    ColourWindow acrossBorder(Qt::blue, QRect(1250, 600, 60, 30));
    ASSERT_TRUE(onPrimary.showOnScreen());
    ASSERT_TRUE(onSecondary.showOnScreen());
    ASSERT_TRUE(acrossBorder.showOnScreen());

    struct Case {
        QRect rect;
        QPoint inside;  // relative to the rect
        QRgb colour;
    };
    const Case cases[] = {
        {QRect(100, 150, 60, 40), {0, 0}, red},
        {QRect(100, 150, 60, 40), {59, 39}, red},
        {QRect(1500, 300, 80, 50), {40, 25}, green},
        {QRect(1490, 290, 100, 70), {10, 10}, green},
        {QRect(1240, 590, 80, 50), {10, 10}, blue},
        {QRect(1240, 590, 80, 50), {69, 39}, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.rect.x() << "," << c.rect.y());
        const QImage image = GetParam().grab(c.rect, {});
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.rect.size());
        EXPECT_EQ(image.pixel(c.inside), c.colour);
    }
}

// The dummy server's root is 3200x1080 with both monitors on; what lies
// beyond reads black, the rest keeps its place in the picture.
TEST_P(GrabPathTest, ReadsBlackBeyondTheDesktop)
{
    ColourWindow corner(Qt::red, QRect(3150, 1040, 50, 40));
    ASSERT_TRUE(corner.showOnScreen());

    const QImage image = GetParam().grab(QRect(3150, 1040, 100, 80), {});
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(100, 80));
    EXPECT_EQ(image.pixel(10, 10), red);
    EXPECT_EQ(image.pixel(49, 39), red);
    EXPECT_EQ(image.pixel(60, 10), 0xff000000);
    EXPECT_EQ(image.pixel(10, 60), 0xff000000);
}

// The preview's capture: the whole rectangle stretched over a small picture,
// each window still at its place in it.
TEST_P(GrabPathTest, ScalesTheWholeRectangleToTheAskedSize)
{
    ColourWindow topLeft(Qt::red, QRect(1280, 0, 960, 540));
    ColourWindow bottomRight(Qt::blue, QRect(1280 + 960, 540, 960, 540));
    ASSERT_TRUE(topLeft.showOnScreen());
    ASSERT_TRUE(bottomRight.showOnScreen());

    const QSize preview(171, 96);
    QImage image = GetParam().grab(secondaryMonitorGeometry, preview);
    ASSERT_FALSE(image.isNull());
    if (image.size() != preview)  // the paths that give the full size leave scaling to the caller
        image = image.scaled(preview, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ(image.pixel(0, 0), red);
    EXPECT_EQ(image.pixel(80, 45), red);
    EXPECT_EQ(image.pixel(90, 50), blue);
    EXPECT_EQ(image.pixel(170, 95), blue);
}

INSTANTIATE_TEST_SUITE_P(Capture, GrabPathTest, testing::ValuesIn(grabPaths()),
                         [](const testing::TestParamInfo<GrabPath>& path) { return path.param.name; });

const QColor gridColours[] = {Qt::red,  Qt::green, Qt::blue,     Qt::yellow,    Qt::cyan,     Qt::magenta,
                              Qt::white, Qt::gray, Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkYellow};
constexpr int gridColumns = 4;
constexpr int gridRows = 3;

// A window of each grid colour over screen 1, in rows from the top left.
std::vector<std::unique_ptr<ColourWindow>> showColourGrid()
{
    const QRect screen = secondaryMonitorGeometry;
    const QSize cell(screen.width() / gridColumns, screen.height() / gridRows);
    std::vector<std::unique_ptr<ColourWindow>> cells;
    for (int i = 0; i < gridColumns * gridRows; ++i) {
        const QPoint at = screen.topLeft() + QPoint(i % gridColumns * cell.width(), i / gridColumns * cell.height());
        cells.push_back(std::make_unique<ColourWindow>(gridColours[i], QRect(at, cell)));
        EXPECT_TRUE(cells.back()->showOnScreen());
    }
    return cells;
}

// The server's scaling shows what the full frame shows: the grid lands cell
// for cell where the client's scaling of the full frame puts it.
TEST(ServerScaler, MatchesTheFullFrameScaledDown)
{
    const auto grid = showColourGrid();
    desktop::x11::RootCapture root(connection(), 0);
    const auto scaler = desktop::x11::ServerScaler::create(connection(), root);
    ASSERT_NE(scaler, nullptr);
    for (const QSize preview : {QSize(171, 96), QSize(320, 240), QSize(640, 360)}) {
        SCOPED_TRACE(testing::Message() << preview.width() << "x" << preview.height());
        const QImage byServer = scaler->grab(secondaryMonitorGeometry, preview);
        const QImage byClient = root.grab(secondaryMonitorGeometry, preview);
        ASSERT_EQ(byServer.size(), preview);
        ASSERT_EQ(byClient.size(), preview);
        for (int i = 0; i < gridColumns * gridRows; ++i) {
            const QPoint centre((2 * (i % gridColumns) + 1) * preview.width() / (2 * gridColumns),
                                (2 * (i / gridColumns) + 1) * preview.height() / (2 * gridRows));
            EXPECT_EQ(byServer.pixel(centre), gridColours[i].rgb()) << "cell " << i;
            EXPECT_EQ(byServer.pixel(centre), byClient.pixel(centre)) << "cell " << i;
        }
    }
}

// The program's scaled captures are the server's, pixel for pixel: the
// client's scaling blends the cells' borders otherwise.
TEST(ServerScaler, TakesTheProgramsScaledCaptures)
{
    const auto grid = showColourGrid();
    desktop::x11::RootCapture root(connection(), 0);
    const auto scaler = desktop::x11::ServerScaler::create(connection(), root);
    ASSERT_NE(scaler, nullptr);
    const QRect screen = secondaryMonitorGeometry;
    const QSize preview(171, 96);
    const fw::PicturePtr picture = desktop::captureRect(screen.x(), screen.y(), screen.width(), screen.height(), preview);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image().convertToFormat(QImage::Format_RGB32), scaler->grab(screen, preview));
}

TEST(Capture, UsesSharedMemoryOnX11)
{
    EXPECT_EQ(desktop::windowSystem().captureMethod(), "X11 SHM");
}

TEST(CaptureDisplay, GivesTheWholeDisplayAtItsOwnSize)
{
    ColourWindow onSecondary(Qt::green, QRect(1280 + 700, 500, 100, 100));
    ColourWindow onPrimary(Qt::red, QRect(0, 0, 30, 30));
    ASSERT_TRUE(onSecondary.showOnScreen());
    ASSERT_TRUE(onPrimary.showOnScreen());

    const fw::PicturePtr secondary = desktop::captureDisplay(1);
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(secondary->Width(), 1920);
    EXPECT_EQ(secondary->Height(), 1080);
    EXPECT_EQ(secondary->image().pixel(750, 550), green);
    EXPECT_NE(secondary->image().pixel(5, 5), red);

    const fw::PicturePtr primary = desktop::captureDisplay(0);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->Width(), 1280);
    EXPECT_EQ(primary->Height(), 800);
    EXPECT_EQ(primary->image().pixel(5, 5), red);
}

TEST(CaptureDisplay, IsNilForADisplayThatIsNotThere)
{
    EXPECT_EQ(desktop::captureDisplay(-1), nullptr);
    EXPECT_EQ(desktop::captureDisplay(2), nullptr);

    ASSERT_TRUE(setSecondaryMonitor(false));
    EXPECT_EQ(desktop::captureDisplay(1), nullptr);
    EXPECT_NE(desktop::captureDisplay(0), nullptr);
}

// RandR shrinks the root window to 1280x800 when the secondary monitor goes;
// a capture made before must follow, not ask the server for pixels it no
// longer has (which fails the request and would cost the fast path).
TEST(Capture, FollowsTheRootWhenTheSecondaryMonitorGoes)
{
    desktop::x11::RootCapture capture(connection(), 0);
    ASSERT_FALSE(capture.grab(QRect(1200, 100, 200, 50)).isNull());

    ASSERT_TRUE(setSecondaryMonitor(false));
    ColourWindow nearEdge(Qt::red, QRect(1200, 100, 80, 50));
    ASSERT_TRUE(nearEdge.showOnScreen());

    const QImage image = capture.grab(QRect(1200, 100, 200, 50));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(79, 20), red);
    EXPECT_EQ(image.pixel(80, 20), 0xff000000);
    EXPECT_EQ(capture.method(), desktop::x11::RootCapture::Method::SharedMemory);
}

// With one screen the program captures its output rectangle at the top
// right of the main screen.
TEST(CaptureRect, ReadsTheSingleScreenOutputRectangle)
{
    ASSERT_TRUE(setSecondaryMonitor(false));
    const QRect output(1280 - 324, 26, 320, 240);
    ColourWindow outputWindow(Qt::blue, output);
    ASSERT_TRUE(outputWindow.showOnScreen());

    const fw::PicturePtr picture = desktop::captureRect(output.x(), output.y(), output.width(), output.height());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 320);
    EXPECT_EQ(picture->Height(), 240);
    EXPECT_EQ(picture->image().pixel(0, 0), blue);
    EXPECT_EQ(picture->image().pixel(319, 239), blue);
}

TEST(CaptureRect, IsNilForRectanglesThatShowNothing)
{
    struct Case {
        int left, top, width, height;
    };
    const Case cases[] = {
        {0, 0, 0, 10},           {0, 0, 10, -1},          {-500, -500, 100, 100},
        {5000, 0, 10, 10},       {0, 0, 100000, 100000},  {2147483600, 0, 100, 100},
        {-2147483647 - 1, 0, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height);
        EXPECT_EQ(desktop::captureRect(c.left, c.top, c.width, c.height), nullptr);
    }
}

TEST(CaptureRect, GivesANewOpaquePictureEachTime)
{
    const fw::PicturePtr first = desktop::captureRect(10, 10, 20, 20);
    const fw::PicturePtr second = desktop::captureRect(10, 10, 20, 20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->hasMask());
    EXPECT_EQ(qAlpha(first->composed().pixel(3, 3)), 255);
}

}  // namespace
