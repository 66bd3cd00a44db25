// The Qt-only path on a platform without X11: Qt's offscreen plugin with two
// screens side by side, as on the test X server.

#include "desktop/Capture.h"
#include "desktop/KitVersion.h"
#include "desktop/Transparency.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The secondary screen starts at x 1280, where the primary ends, so any global x from 1280 up
// lands on it; main passes this file to the offscreen plugin.
constexpr char screensConfiguration[] = R"({
    "screens": [
        {"name": "primary", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96},
        {"name": "secondary", "x": 1280, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}
    ]
})";

class ColourWindow : public QWidget {
public:
    // Fills the background with the palette colour and shows itself at once, so a test only has to
    // wait for exposure.
    ColourWindow(const QColor& colour, const QRect& geometry)
    {
        QPalette background = palette();
        background.setColor(QPalette::Window, colour);
        setPalette(background);
        setAutoFillBackground(true);
        setGeometry(geometry);
        show();
    }
};

// Pumps events in 10 ms slices, at most 500 times, until the native window is exposed; one last
// pass lets pending paints land before the result is read.
bool waitUntilExposed(QWidget& window)
{
    for (int i = 0; i < 500 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    return window.windowHandle() && window.windowHandle()->isExposed();
}

TEST(OffscreenCapture, FindsAWindowOnTheSecondScreenAtItsGlobalPlace)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    // The green window spans x 1500 to 1799, wholly on the secondary screen; pixel 50,50 of the
    // capture at 1550,150 is global 1600,200, inside it.
    ColourWindow onSecondary(Qt::green, QRect(1500, 100, 300, 200));
    ColourWindow onPrimary(Qt::red, QRect(100, 100, 300, 200));
    ASSERT_TRUE(waitUntilExposed(onSecondary));
    ASSERT_TRUE(waitUntilExposed(onPrimary));

    const fw::PicturePtr secondary = desktop::captureRect(1550, 150, 100, 100);
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(secondary->image().pixel(50, 50), qRgb(0, 255, 0));

    const fw::PicturePtr primary = desktop::captureRect(150, 150, 100, 100);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->image().pixel(50, 50), qRgb(255, 0, 0));
}

// Qt's offscreen grab reads global coordinates, unlike xcb's.
TEST(OffscreenCapture, GivesTheSecondDisplayWithItsWindowAtItsLocalPlace)
{
    // Global x 1680 is local x 400 on the secondary screen, so local point 500,350 falls inside
    // the window's 400..599 by 300..399.
    ColourWindow onSecondary(Qt::blue, QRect(1280 + 400, 300, 200, 100));
    ASSERT_TRUE(waitUntilExposed(onSecondary));

    const fw::PicturePtr display = desktop::captureDisplay(1);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Width(), 1920);
    EXPECT_EQ(display->Height(), 1080);
    EXPECT_EQ(display->image().pixel(500, 350), qRgb(0, 0, 255));
}

TEST(OffscreenCapture, ReportsWhatThePlatformCannotDo)
{
    QWidget window;
    // No alpha window can be made on this platform, so the call returns false.
    EXPECT_FALSE(desktop::makeTransparent(&window));
    EXPECT_TRUE(desktop::kitVersion().endsWith(", Qt)")) << desktop::kitVersion().toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing tests needs no screens, so it returns before any configuration or application is
    // made.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    QTemporaryDir folder;
    QFile configuration(folder.filePath(QStringLiteral("screens.json")));
    if (!folder.isValid() || !configuration.open(QIODevice::WriteOnly) ||
        configuration.write(screensConfiguration) < 0) {
        std::fprintf(stderr, "cannot write the offscreen screen configuration\n");
        return EXIT_FAILURE;
    }
    configuration.close();
    // Set before QApplication is built, since the platform plugin is chosen as the application
    // starts.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.fileName().toLocal8Bit());

    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
