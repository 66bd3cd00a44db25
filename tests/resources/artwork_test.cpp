// The pictures the build paints: their sizes and formats, each mask matching
// its fill, every pad control on the opaque body of its artwork, and an all
// black Black.

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The stage directory is fixed at build time through CORVANE_STAGE_DIR; pad artwork, the icon,
// Black and NoPreview are read from Resources, the default logo and still from graphics.
const QDir resources(QStringLiteral(CORVANE_STAGE_DIR "/Resources"));
const QDir graphics(QStringLiteral(CORVANE_STAGE_DIR "/graphics"));

// Keeps the format the reader found beside the decoded image, so a test can check what the bytes
// really hold, whatever the file name says.
struct Loaded {
    QImage image;
    QByteArray format;
};

// Reads by content: the ".pct" names hold uncompressed BMP data.
Loaded load(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    Loaded loaded;
    // Asked before read(), with content detection on, so a ".pct" file reports "bmp" when it holds
    // BMP data.
    loaded.format = reader.format();
    loaded.image = reader.read();
    return loaded;
}

// The controls of one pad in one aspect ratio, where the pad places them.
struct PadCase {
    // Fill and mask file names in Resources; the rectangles and lefts below are in the artwork's
    // own pixels.
    const char* fill;
    const char* mask;
    QSize size;
    QRect preview;
    int lightLeft;
    int inputLeft;
    int smallButtonLeft;
    // One top per row, each row a light beside an input button.
    std::vector<int> rowTops;
    std::vector<int> smallButtonTops;

    // Builds every control's rectangle: the preview first, then per row a 12x33 light and a 62x33
    // input button at that row's top, then the small buttons, the first 28 wide and the others 16.
    std::vector<std::pair<QString, QRect>> controls() const
    {
        std::vector<std::pair<QString, QRect>> all{{"Canvas1", preview}};
        for (int i = 0; i < int(rowTops.size()); ++i) {
            all.push_back({QString("LED %1").arg(i), QRect(lightLeft, rowTops[i], 12, 33)});
            all.push_back({QString("InputButton %1").arg(i), QRect(inputLeft, rowTops[i], 62, 33)});
        }
        // Only three names, so smallButtonTops must hold no more than three tops.
        const char* names[] = {"PrefsButton", "BevelButton1", "AboutButton"};
        for (int i = 0; i < int(smallButtonTops.size()); ++i)
            all.push_back({names[i], QRect(smallButtonLeft, smallButtonTops[i], i == 0 ? 28 : 16, 16)});
        return all;
    }
};

// The big HD pad is 60 pixels shorter than the big 4:3 pad (448 against 388), matching its preview
// (240 against 180 high), so its row and small-button tops sit 60 higher: 261 becomes 201.
const std::vector<PadCase> pads{
    {"Corvane Pad Fill (SD).pct", "Corvane Pad Mask (SD).pct", {142, 300}, {6, 3, 128, 96}, 28, 36, 103,
     {113, 151, 189, 227}, {113, 136, 159}},
    {"Corvane Pad Fill.pct", "Corvane Pad Mask.pct", {184, 300}, {6, 3, 171, 96}, 70, 78, 145,
     {113, 151, 189, 227}, {113, 136, 159}},
    {"Corvane Pad Big Fill.pct", "Corvane Pad Big Mask.pct", {334, 448}, {6, 5, 320, 240}, 220, 228, 295,
     {261, 299, 337, 375}, {261, 284, 307}},
    {"Corvane Pad Big Fill HD.pct", "Corvane Pad Big Mask HD.pct", {334, 388}, {6, 5, 320, 180}, 220, 228, 295,
     {201, 239, 277, 315}, {201, 224, 247}},
};

// Mask convention: black opaque, white transparent, grey partly opaque.
int opacity(const QImage& mask, int x, int y)
{
    // Grey 0 (black) gives 255, grey 255 (white) gives 0, anything between is partial.
    return 255 - qGray(mask.pixel(x, y));
}

// A pixel outside the mask counts as not opaque, so a rectangle spilling past the artwork's edge
// fails; the loops include bottom() and right(), the last row and column inside the rectangle.
bool fullyOpaque(const QImage& mask, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!mask.rect().contains(x, y) || opacity(mask, x, y) != 255)
                return false;
    return true;
}

// Counts only fully opaque pixels; grey edge pixels are left out.
int countOpaque(const QImage& mask)
{
    int count = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            count += opacity(mask, x, y) == 255;
    return count;
}

// The program combines the fill's own alpha with the mask's, so a fill must
// be opaque everywhere for the mask alone to shape it.
bool everywhereOpaque(const QImage& fill)
{
    // Converting to ARGB32 gives formats without alpha an alpha of 255 everywhere, so only real
    // transparency fails.
    const QImage argb = fill.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 255)
                return false;
    return true;
}

TEST(Artwork, PadFillsAndMasksHaveTheLayoutSizesAndAreBitmaps)
{
    for (const PadCase& pad : pads) {
        SCOPED_TRACE(pad.fill);
        const Loaded fill = load(resources.filePath(pad.fill));
        const Loaded mask = load(resources.filePath(pad.mask));
        ASSERT_FALSE(fill.image.isNull());
        ASSERT_FALSE(mask.image.isNull());
        EXPECT_EQ(fill.format, "bmp");
        EXPECT_EQ(mask.format, "bmp");
        EXPECT_EQ(fill.image.size(), pad.size);
        EXPECT_EQ(mask.image.size(), fill.image.size());
        EXPECT_TRUE(everywhereOpaque(fill.image));
    }
}

// One pixel of margin round each control, so no control touches the edge.
TEST(Artwork, EveryPadControlLiesOnTheOpaqueBody)
{
    for (const PadCase& pad : pads) {
        SCOPED_TRACE(pad.mask);
        const QImage mask = load(resources.filePath(pad.mask)).image;
        ASSERT_FALSE(mask.isNull());
        // Each rectangle grows by one pixel on every side: the first pad's light at (28,113),
        // 12x33, is checked as 14x35 from (27,112).
        for (const auto& [name, rect] : pad.controls())
            EXPECT_TRUE(fullyOpaque(mask, rect.adjusted(-1, -1, 1, 1))) << qPrintable(name);
    }
}

TEST(Artwork, PadMasksGiveTheBodyAShape)
{
    for (const PadCase& pad : pads) {
        SCOPED_TRACE(pad.mask);
        const QImage mask = load(resources.filePath(pad.mask)).image;
        ASSERT_FALSE(mask.isNull());
        // Strictly between none and every pixel shows the mask cuts a shape rather than being all
        // opaque or all clear.
        const int opaque = countOpaque(mask);
        EXPECT_GT(opaque, 0);
        EXPECT_LT(opaque, mask.width() * mask.height());
        EXPECT_EQ(opacity(mask, 0, 0), 0) << "a rounded corner";
    }
}

TEST(Artwork, IconIs128SquareWithAShapingMask)
{
    const Loaded fill = load(resources.filePath("Corvane Icon Fill.pct"));
    const Loaded mask = load(resources.filePath("Corvane Icon Mask.pct"));
    ASSERT_FALSE(fill.image.isNull());
    ASSERT_FALSE(mask.image.isNull());
    EXPECT_EQ(fill.image.size(), QSize(128, 128));
    EXPECT_EQ(mask.image.size(), fill.image.size());
    EXPECT_TRUE(everywhereOpaque(fill.image));
    const int opaque = countOpaque(mask.image);
    EXPECT_GT(opaque, 0);
    EXPECT_LT(opaque, 128 * 128);
}

TEST(Artwork, BlackIsBlackInEveryPixel)
{
    const Loaded black = load(resources.filePath("Black.pct"));
    ASSERT_FALSE(black.image.isNull());
    EXPECT_EQ(black.format, "bmp");
    // Compared with opaque black, so a black pixel with any transparency also counts as other.
    const QImage rgb = black.image.convertToFormat(QImage::Format_ARGB32);
    int other = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            other += rgb.pixel(x, y) != qRgba(0, 0, 0, 255);
    EXPECT_EQ(other, 0);
}

TEST(Artwork, NoPreviewIsAPicture)
{
    const Loaded noPreview = load(resources.filePath("NoPreview.pct"));
    ASSERT_FALSE(noPreview.image.isNull());
    EXPECT_EQ(noPreview.format, "bmp");
    // Cross-multiplies to avoid integer division: 128x96 gives 384 on both sides.
    EXPECT_EQ(noPreview.image.width() * 3, noPreview.image.height() * 4) << "4:3, like the small preview";
}

TEST(Artwork, DefaultLogoAndStillAreFullHdJpegs)
{
    for (const char* name : {"logo.jpg", "still.jpg"}) {
        SCOPED_TRACE(name);
        const Loaded picture = load(graphics.filePath(name));
        ASSERT_FALSE(picture.image.isNull());
        // The reader names JPEG data "jpeg", whatever the file's extension.
        EXPECT_EQ(picture.format, "jpeg");
        EXPECT_EQ(picture.image.size(), QSize(1920, 1080));
    }
}

}  // namespace
