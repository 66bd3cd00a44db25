// The input buttons' captions as the screen shows them: a name as long as
// the layouts allow ("Maximum", seven letters) stands wholly inside its
// button on both pads. The buttons ask for Arial; where it is missing, a
// face with its letter widths takes its place. Built once as it is and once
// on a desktop scaled 2x.

#include "PadsFixture.h"

#include "Globals.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "support/display.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int logo = 2;

// The button's light face covers most of the capture once the pad is drawn.
bool showsAButton(const QImage& capture)
{
    int light = 0;
    for (int y = 0; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x)
            light += qGray(capture.pixel(x, y)) > 180;
    return light > capture.width() * capture.height() / 2;
}

// The rectangle of `area` that the caption's dark letters cover.
QRect inkOf(const QImage& capture, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(capture.pixel(x, y)) < 100)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

class InputButtonCaptionTest : public PadsFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PadsFixture::SetUp();
        // Both pads' Logo buttons on the main screen, also when it counts
        // half its pixels.
        Globals::PadLeft = 200;
        Globals::PadTop = 150;
        Globals::LogoButtonText = "Maximum";
    }
};

TEST_P(InputButtonCaptionTest, AnAsLongAsAllowedNameStandsWhollyInsideItsButton)
{
    const bool large = GetParam();
    ASSERT_NO_FATAL_FAILURE(openBothPads());
    PadWindow* pad = large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();
    PadWindow* other = large ? static_cast<PadWindow*>(fw::instance<Pad>()) : fw::instance<BigPad>();
    other->Hide();
    fw::BevelButton* button = pad->InputButton[logo];
    ASSERT_EQ(button->Caption(), QStringLiteral("Maximum"));
    const QString family = QFontInfo(button->font()).family();
    EXPECT_TRUE(family == QStringLiteral("Arial") || family == QStringLiteral("Liberation Sans")) << family.toStdString();

    const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
    const qreal scale = pad->devicePixelRatioF();
    // Every letter, at the size the screen draws it.
    const int fullWidth = static_cast<int>(std::floor(QFontMetricsF(button->font()).tightBoundingRect(button->Caption()).width() * scale));
    QImage capture;
    ASSERT_TRUE(waitFor([&] { return !other->isVisible() && showsAButton(capture = grabScreenRect(onScreen)); }));

    EXPECT_EQ(capture.size(), onScreen.size() * scale);
    // The face inside the border and the bevel; the pad shows at the
    // rounded corners.
    const int edge = static_cast<int>(2 * scale);
    const QRect face = capture.rect().adjusted(edge, edge, -edge, -edge);
    const QRect ink = inkOf(capture, face);
    EXPECT_GE(ink.width(), fullWidth - 2 * scale) << "the caption shows " << ink.width() << " of " << fullWidth
                                                  << " pixels across";
    EXPECT_TRUE(face.contains(ink.adjusted(-1, -1, 1, 1)))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in a button of "
        << capture.width() << "x" << capture.height();
}

INSTANTIATE_TEST_SUITE_P(Pads, InputButtonCaptionTest, testing::Bool(), [](const testing::TestParamInfo<bool>& large) {
    return large.param ? "OnTheLargePad" : "OnTheSmallPad";
});

}  // namespace
