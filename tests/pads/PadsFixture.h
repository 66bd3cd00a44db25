#pragma once

// A fixture for tests of the pads and the output windows on the test X
// server: the program's artwork from the build's stage folder, the shared
// state at known values, messages and unhandled failures recorded instead of
// shown, and every window the test made closed again afterwards.

#include "framework/Picture.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

class PadWindow;
class QMenu;
class QWidget;

class PadsFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the pads in start-up order (small, then large) and waits until
    // they and the output windows are laid out.
    void openBothPads();
    // The same, then the large pad hidden with its preview timer stopped, as
    // start-up leaves the pads when the small one is in use.
    void openPadsAsAtStartUp();

    // Every light of both pads grey but the selected input's green (-1: none).
    static void expectLights(int selected);

    // A picture of one colour.
    static fw::PicturePtr solidPicture(const QColor& colour, int width = 8, int height = 8);

    // Moves a window from outside the program, as a person dragging it does;
    // the program hears of it a moment later.
    static bool dragWindowTo(QWidget& window, QPoint topLeft);

    // A point of the pad's body nearest `target` (in the pad's coordinates):
    // inside its shape and on no control, with room around it. The null
    // point when the pad has none.
    static QPoint bodyPoint(const PadWindow& pad, QPoint target);

    // Where a person holds the pad to drag it: the point of its body nearest
    // its middle, in Qt's global coordinates.
    static QPoint gripOf(const PadWindow& pad);

    // Drags the pad from its grip, as a person does, until the pointer is at
    // `to` (Qt's global coordinates).
    static bool dragPadBody(const PadWindow& pad, QPoint to);

    // Whether the screen shows the pad as the pad draws itself, its live
    // preview aside: no window covers any of it.
    static bool padShowsOnScreen(PadWindow& pad);

    // Clicks the right mouse button in the middle of `widget`, as a person
    // does, and waits for the pop-up menu that opens; nil when none does.
    static QMenu* openContextMenu(QWidget& widget);

    std::vector<QString> messages;
    std::vector<std::string> failures;
};

// Readable failure messages for Qt's geometry types.
void PrintTo(const QPoint& point, std::ostream* os);
void PrintTo(const QSize& size, std::ostream* os);
void PrintTo(const QRect& rect, std::ostream* os);

// The pixel at a global position, as the screen shows it now.
QRgb screenPixel(QPoint global);

// Names a parameterised test after its case's `name`.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}

// Names a test over the aspect ratio (HDmode) or over the secondary monitor.
std::string aspectRatioName(const testing::TestParamInfo<bool>& hdMode);
std::string screensName(const testing::TestParamInfo<bool>& secondaryOn);
