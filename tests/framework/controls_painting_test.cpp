// What Canvas, RoundRectangle, Line and StaticText put on the screen.

#include "controls_testwindow.h"
#include "support/xinput.h"
#include "framework/Dispatch.h"
#include "framework/Exceptions.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/Line.h"
#include "framework/controls/RoundRectangle.h"
#include "framework/controls/StaticText.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads one pixel from the screen rather than from the widget's own render, so it shows what
// really reached the display; a failed grab gives an invalid QColor.
QColor onScreen(QWidget* widget, QPoint local)
{
    const QImage pixel = grabScreenRect(QRect(widget->mapToGlobal(local), QSize(1, 1)));
    return pixel.isNull() ? QColor() : QColor(pixel.pixel(0, 0));
}

// Compares each channel separately: with the default tolerance 24, (240,10,10) is near (255,0,0)
// since 15, 10 and 10 are all within 24.
bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(CanvasTest, PaintsTheBackdropThenWhatThePaintHandlerDraws)
{
    fw::Canvas* canvas = nullptr;
    ScopedTestWindow window([&](TestWindow& w) {
        // The canvas is 128x96, the same size as the backdrop picture, so the backdrop fills it
        // exactly.
        canvas = w.add<fw::Canvas>("Canvas1", {6, 3, 128, 96});
        auto backdrop = fw::Picture::create(128, 96);
        backdrop->image().fill(Qt::red);
        canvas->setBackdrop(backdrop);
        canvas->onPaint = [](fw::Graphics& g) { g.FillRect(0, 0, 20, 20, Qt::blue); };
    });
    ASSERT_TRUE(showOnScreen(window.get()));
    // (10,10) lies inside the 20x20 blue square; waiting covers the time until the first paint
    // reaches the screen.
    EXPECT_TRUE(waitFor([&] { return near(onScreen(canvas, {10, 10}), Qt::blue); }));
    // (60,60) is outside the square, so only the red backdrop shows there.
    EXPECT_TRUE(near(onScreen(canvas, {60, 60}), Qt::red));
}

TEST(CanvasTest, FailureInThePaintHandlerIsReportedAndPaintingGoesOn)
{
    std::vector<std::string> failures;
    // Exceptions thrown while painting are routed to this handler instead of escaping the paint
    // event.
    fw::setUnhandledFailureHandler([&](const std::string& what) { failures.push_back(what); });
    fw::Canvas* canvas = nullptr;
    ScopedTestWindow window([&](TestWindow& w) {
        canvas = w.add<fw::Canvas>("Canvas1", {6, 3, 128, 96});
        canvas->onPaint = [](fw::Graphics&) { throw fw::NilObjectException("no snapshot"); };
    });
    ASSERT_TRUE(showOnScreen(window.get()));
    // The first paint after the window shows raises the exception.
    ASSERT_TRUE(waitFor([&] { return !failures.empty(); }));
    EXPECT_NE(failures.front().find("no snapshot"), std::string::npos);

    canvas->onPaint = [](fw::Graphics& g) { g.FillRect(0, 0, 128, 96, Qt::green); };
    // Refresh asks for a new paint with the replaced handler; green at the centre shows painting
    // went on.
    canvas->Refresh();
    EXPECT_TRUE(waitFor([&] { return near(onScreen(canvas, {64, 48}), Qt::green); }));
    // Puts back the default handler, since this test set its own.
    fw::resetUnhandledFailureHandler();
}

TEST(RoundRectangleTest, NewFillColourReachesTheScreenWithoutARefresh)
{
    fw::RoundRectangle* led = nullptr;
    ScopedTestWindow window([&](TestWindow& w) {
        led = w.add<fw::RoundRectangle>("LED", {28, 113, 12, 33}, 0);
        led->setFillColor(QColor(0xE6, 0xE6, 0xE6));
        led->setBorderColor(QColor(0x80, 0x80, 0x80));
        led->setBorderWidth(1);
        // The corner ovals, 16 by 10, are wider than the 12-pixel shape itself.
        led->setOvalWidth(16);
        led->setOvalHeight(10);
    });
    ASSERT_TRUE(showOnScreen(window.get()));
    // (6,16) is the centre of the 12x33 shape, clear of border and corners; tolerance 4 asks for
    // the fill colour almost exactly.
    ASSERT_TRUE(waitFor([&] { return near(onScreen(led, {6, 16}), QColor(0xE6, 0xE6, 0xE6), 4); }));

    // No Refresh call follows: setFillColor alone must lead to a repaint.
    led->setFillColor(Qt::green);
    EXPECT_TRUE(waitFor([&] { return near(onScreen(led, {6, 16}), Qt::green, 4); }));
    // The corners are rounded away: the window shows there, not the light.
    EXPECT_FALSE(near(onScreen(led, {0, 0}), Qt::green, 60));
    // (0,16) is the left edge at mid-height, where the 1-pixel grey border lies; tolerance 40 is
    // looser than for the fill.
    EXPECT_TRUE(near(onScreen(led, {0, 16}), QColor(0x80, 0x80, 0x80), 40)) << "the border";
}

TEST(LineTest, DrawsBetweenItsWindowPointsAndLetsClicksThrough)
{
    fw::Line* line = nullptr;
    fw::BevelButton* beneath = nullptr;
    int clicks = 0;
    ScopedTestWindow window([&](TestWindow& w) {
        beneath = w.add<fw::BevelButton>("Beneath", {150, 60, 40, 20});
        beneath->onAction = [&] { ++clicks; };
        // The Line is made with new and placed with addControl instead of add, then given its two
        // points in window coordinates.
        line = new fw::Line;
        w.addControl(line, "Line1");
        line->setX1(66);
        line->setY1(97);
        line->setX2(248);
        line->setY2(40);
        line->setBorderWidth(3);
        line->setBorderColor(Qt::blue);
    });
    ASSERT_TRUE(showOnScreen(window.get()));
    const QRect box = line->geometry();
    EXPECT_TRUE(box.contains(66, 97) && box.contains(248, 40)) << "covers both ends";
    // The 182-pixel horizontal run from 66 to 248 plus a few pixels for the 3-pixel pen keeps the
    // width below 192.
    EXPECT_TRUE(box.contains(box.left() + 2, box.top() + 2) && box.width() < 182 + 10) << "and little more";

    QWidget* top = window.get();
    // (157,69) is on the segment: the midpoint of (66,97) and (248,40) is (157,68.5).
    EXPECT_TRUE(waitFor([&] { return near(onScreen(top, {157, 69}), Qt::blue, 60); })) << "the middle of the line";
    EXPECT_TRUE(near(onScreen(top, {66, 97}), Qt::blue, 60)) << "its first end";

    // The line's box lies over the button; a click there reaches the button.
    ASSERT_TRUE(line->geometry().intersects(beneath->geometry()));
    // (4,16) in the button is window point (154,76); the line at x=154 lies near y=69.4, so the
    // click is off the stroke but inside the line's box.
    ASSERT_TRUE(clickAt(beneath, {4, 16}));
    EXPECT_TRUE(waitFor([&] { return clicks == 1; }));
}

// Which side of the label the text lies on, for each TextAlign.
struct AlignCase {
    int align;
    bool textOnLeft;
    bool textOnRight;
};

class StaticTextAlignTest : public testing::TestWithParam<AlignCase> {};

TEST_P(StaticTextAlignTest, PutsTheTextWhereTheAlignmentSays)
{
    fw::StaticText* label = nullptr;
    ScopedTestWindow window([&](TestWindow& w) {
        // The label is 160 wide; inkIn looks only at its leftmost and rightmost 40 columns.
        label = w.add<fw::StaticText>("StaticText3", {16, 197, 160, 20});
        label->setText("Depth:");
        label->setTextSize(10);
        label->setTextAlign(GetParam().align);
    });
    ASSERT_TRUE(showOnScreen(window.get()));
    const QImage image = label->grab().toImage();
    // True as soon as any pixel in the column range has lightness below 100, taken as text ink.
    auto inkIn = [&](int fromX, int toX) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = fromX; x < toX; ++x)
                if (QColor(image.pixel(x, y)).lightness() < 100)
                    return true;
        return false;
    };
    // The short "Depth:" in 160 pixels inks only the first 40 columns when left-aligned, only the
    // last 40 when right-aligned, and neither when centred.
    EXPECT_EQ(inkIn(0, 40), GetParam().textOnLeft);
    EXPECT_EQ(inkIn(120, 160), GetParam().textOnRight);
}

INSTANTIATE_TEST_SUITE_P(EachAlignment, StaticTextAlignTest,
                         testing::Values(AlignCase{fw::StaticText::AlignDefault, true, false},
                                         AlignCase{fw::StaticText::AlignLeft, true, false},
                                         AlignCase{fw::StaticText::AlignCentre, false, false},
                                         AlignCase{fw::StaticText::AlignRight, false, true}));

TEST(StaticTextTest, ShowsMarkupAsItIs)
{
    fw::StaticText* label = nullptr;
    ScopedTestWindow window([&](TestWindow& w) {
        label = w.add<fw::StaticText>("StaticText2", {95, 60, 212, 85});
        label->setText("<b>Corvane</b>");
    });
    // Rich text would show only "Corvane"; plain text needs room for the tags.
    const int plainWidth = QFontMetrics(label->font()).horizontalAdvance("<b>Corvane</b>");
    EXPECT_GE(label->sizeHint().width(), plainWidth);
}

}  // namespace
