// A pad keeps the shape of its artwork: outside the mask the desktop shows
// through, compositor or not; inside it the artwork shows.

#include "PadsFixture.h"

#include "Globals.h"
#include "PictureResources.h"
#include "framework/ApplicationFolderForTesting.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "support/display.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A frameless window of one colour that the pads open above.
class Backdrop : public QWidget {
public:
    // Bypasses the window manager, takes no focus and shows at once. With the pad corner at
    // 600,300, its rectangle from 300,100 to 1000,750 lies behind both pads.
    Backdrop(const QColor& colour, const QRect& geometry)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        QPalette background = palette();
        background.setColor(QPalette::Window, colour);
        setPalette(background);
        setAutoFillBackground(true);
        setGeometry(geometry);
        show();
    }
};

// A pixel of the mask that is wholly transparent (white), and one that is
// wholly opaque (black) and lies in no control.
struct MaskSamples {
    // Mask coordinate of a pure white pixel; the test maps it to the screen through the pad, so
    // the mask is read in the pad's own coordinates.
    QPoint outside;
    // Mask coordinate of a pure black pixel that no child control covers.
    QPoint inside;
};

// Scans the greyscale mask row by row from the top-left. It keeps the first value of 255 as
// outside and the first value of 0 below the middle row with no child widget of the pad at that
// point as inside. It returns nullopt unless both are found.
std::optional<MaskSamples> samplesOf(const QImage& mask, const PadWindow& pad)
{
    const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
    std::optional<QPoint> outside;
    std::optional<QPoint> inside;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const int value = grey.pixelColor(x, y).value();
            if (!outside && value == 255)
                outside = QPoint(x, y);
            if (!inside && value == 0 && !pad.childAt(x, y) && y > grey.height() / 2)
                inside = QPoint(x, y);
        }
    }
    if (!outside || !inside)
        return std::nullopt;
    return MaskSamples{*outside, *inside};
}

// Selects the small or large pad and the aspect ratio.
struct ShapeCase {
    const char* name;
    bool large;
    bool hdMode;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class PadShapeTest : public PadsFixture, public testing::WithParamInterface<ShapeCase> {};

TEST_P(PadShapeTest, TheDesktopShowsOutsideTheMaskAndTheArtworkInside)
{
    const ShapeCase& c = GetParam();
    Globals::HDmode = c.hdMode;
    Globals::PadLeft = 600;
    Globals::PadTop = 300;
    // Opened before the pads so that green is what shows through outside the mask.
    Backdrop green(Qt::green, QRect(300, 100, 700, 650));
    openBothPads();
    // Hides the pad that is not under test, so it cannot cover the sampled pixels.
    PadWindow* pad = c.large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();
    (c.large ? fw::instance<Pad>() : static_cast<PadWindow*>(fw::instance<BigPad>()))->Hide();
    // The mask and fill match the pad and aspect ratio. The small pad's 4:3 pictures carry the SD
    // suffix and its 16:9 ones none; the large pad's 16:9 pictures carry the HD suffix.
    const fw::PicturePtr mask = c.large ? (c.hdMode ? CorvanePadBigMaskHD() : CorvanePadBigMask())
                                        : (c.hdMode ? CorvanePadMask() : CorvanePadMaskSD());
    const fw::PicturePtr fill = c.large ? (c.hdMode ? CorvanePadBigFillHD() : CorvanePadBigFill())
                                        : (c.hdMode ? CorvanePadFill() : CorvanePadFillSD());
    ASSERT_TRUE(mask && fill);
    const std::optional<MaskSamples> samples = samplesOf(mask->image(), *pad);
    ASSERT_TRUE(samples);
    const QPoint outside = pad->mapToGlobal(samples->outside);
    const QPoint inside = pad->mapToGlobal(samples->inside);
    // Alpha is forced to opaque so the artwork pixel can be compared with a screen pixel.
    const QRgb artwork = fill->image().pixel(samples->inside) | 0xff000000;

    // Polls until the screen shows green outside and the artwork inside; on failure it prints all
    // three colours in hex.
    EXPECT_TRUE(waitFor([&] { return screenPixel(outside) == qRgb(0, 255, 0) && screenPixel(inside) == artwork; }))
        << "outside " << std::hex << screenPixel(outside) << ", inside " << screenPixel(inside) << ", artwork "
        << artwork;
}

INSTANTIATE_TEST_SUITE_P(Cases, PadShapeTest,
                         testing::Values(ShapeCase{"Small", false, false}, ShapeCase{"SmallWide", false, true},
                                         ShapeCase{"Large", true, false}, ShapeCase{"LargeWide", true, true}),
                         caseName<ShapeCase>);

class PadArtworkMissingTest : public PadsFixture {};

// Nothing in the pads catches the failure: it reaches the unhandled-failure
// handler, and the pad stays as far as its layout got.
TEST_F(PadArtworkMissingTest, IsAnUnhandledNilObjectFailure)
{
    // An empty temporary folder is made the application folder, and the picture resources are
    // reset so the pictures must be loaded from it and none is found.
    QTemporaryDir emptyApplicationFolder;
    ASSERT_TRUE(emptyApplicationFolder.isValid());
    fw::setApplicationFolderForTesting(emptyApplicationFolder.path().toStdString());
    resetPictureResourcesForTesting();

    fw::instance<Pad>();

    // Exactly one failure is recorded, and it names NilObjectException. The list is then emptied
    // because that failure is expected here.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures.front().find("NilObjectException"), std::string::npos) << failures.front();
    failures.clear();
}

}  // namespace
