/*
 * Checks the display helpers on the live test server. Qt must start with both monitors, primary
 * first, and the secondary must switch off and come back. waitFor must end on its condition or at
 * its deadline. grabScreenRect must read pixels at the right global spot on each screen and refuse
 * a rect that spans two screens.
 */
#include "support/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

QList<QRect> screenGeometries()
{
    QList<QRect> geometries;
    for (const QScreen* screen : QGuiApplication::screens())
        geometries.append(screen->geometry());
    return geometries;
}

TEST(DisplayTest, BothMonitorsAreQtScreensPrimaryFirst)
{
    // The lists are compared in order, so the primary must come first among Qt's screens.
    EXPECT_EQ(screenGeometries(), (QList<QRect>{primaryMonitorGeometry, secondaryMonitorGeometry}));
}

TEST(DisplayTest, SecondaryMonitorGoesOffAndComesBack)
{
    ASSERT_TRUE(setSecondaryMonitor(false));
    EXPECT_EQ(screenGeometries(), QList<QRect>{primaryMonitorGeometry});

    ASSERT_TRUE(setSecondaryMonitor(true));
    EXPECT_EQ(screenGeometries(), (QList<QRect>{primaryMonitorGeometry, secondaryMonitorGeometry}));
}

TEST(DisplayTest, WaitForStopsWhenTheConditionHoldsOrAtTheDeadline)
{
    EXPECT_FALSE(waitFor([] { return false; }, 50));
    int calls = 0;
    // The counting condition first holds on its third call: once directly, then twice on polls.
    EXPECT_TRUE(waitFor([&] { return ++calls == 3; }, 5000));
}

// A frameless window of one colour, placed exactly where asked (no window
// manager runs on the test server).
class Swatch : public QWidget {
public:
    Swatch(QRect global, QColor colour)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        setGeometry(global);
        show();
    }
};

struct GrabCase {
    const char* name;
    QRect swatch;
};

class GrabScreenRectTest : public testing::TestWithParam<GrabCase> {};

TEST_P(GrabScreenRectTest, SeesTheWindowAtItsGlobalPosition)
{
    const QRect swatchRect = GetParam().swatch;
    Swatch swatch(swatchRect, Qt::red);
    ASSERT_TRUE(waitFor([&] { return swatch.windowHandle() && swatch.windowHandle()->isExposed(); }));

    // A margin of desktop around the swatch shows the grab is not offset.
    const QRect around = swatchRect.adjusted(-10, -10, 10, 10);
    // The swatch's own rectangle within the grabbed image, offset by the 10-pixel margin.
    const QRect inside(10, 10, swatchRect.width(), swatchRect.height());
    QImage image;
    const auto showsSwatch = [&] {
        image = grabScreenRect(around);
        return image.size() == around.size() && image.pixelColor(inside.topLeft()) == Qt::red &&
               image.pixelColor(inside.bottomRight()) == Qt::red;
    };
    // Polled, since the window can be exposed before its pixels reach the screen.
    ASSERT_TRUE(waitFor(showsSwatch)) << "grabbed " << image.width() << "x" << image.height();

    // The pixels just outside the corners must differ, which catches a grab shifted by even one
    // pixel.
    EXPECT_NE(image.pixelColor(inside.topLeft() - QPoint(1, 1)), Qt::red);
    EXPECT_NE(image.pixelColor(inside.bottomRight() + QPoint(1, 1)), Qt::red);
}

INSTANTIATE_TEST_SUITE_P(
    BothScreens, GrabScreenRectTest,
    testing::Values(GrabCase{"OnPrimary", {100, 200, 64, 48}},
                    GrabCase{"OnSecondary", {1280 + 300, 500, 64, 48}}),
    [](const testing::TestParamInfo<GrabCase>& param) { return std::string(param.param.name); });

TEST(GrabScreenRectTest, RectAcrossTwoScreensIsRefused)
{
    QImage image;
    // The rect spans 1270 to 1290 across the primary's right edge at 1280, so contains fails and a
    // nonfatal failure is recorded.
    EXPECT_NONFATAL_FAILURE(image = grabScreenRect({1270, 0, 20, 20}), "does not lie on one screen");
    EXPECT_TRUE(image.isNull());
}

} // namespace
