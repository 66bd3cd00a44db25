/*
 * Tests turning raw ZPixmap data, as an X server returns it, into opaque 32-bit RGB Qt images,
 * both pixel for pixel and scaled to a target size. The format gives bits per pixel, channel
 * masks, row padding and byte order, and serverPixels lays out words as a server of either byte
 * order would send them. Cases cover RGB and BGR masks, an alpha byte that must be ignored, padded
 * rows, unsupported layouts, short or null buffers, and scaling that averages the source area each
 * target pixel covers.
 */
#include "desktop/x11/ZPixmapFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using desktop::x11::scaledToRgb32;
using desktop::x11::toRgb32;
using desktop::x11::ZPixmapFormat;

// Pixels as the server would send them: 32-bit words in the server's byte order.
std::vector<std::uint8_t> serverPixels(const std::vector<std::uint32_t>& words, bool swap)
{
    // Four bytes per word in host order; with swap each word is byte-reversed first, giving the
    // other byte order's layout.
    std::vector<std::uint8_t> bytes(words.size() * 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint32_t word = swap ? __builtin_bswap32(words[i]) : words[i];
        std::memcpy(bytes.data() + 4 * i, &word, 4);
    }
    return bytes;
}

TEST(ZPixmapFormat, ConvertsTrueColorLayoutsToOpaqueRgb32)
{
    struct Case {
        const char* name;
        ZPixmapFormat format;
        std::uint32_t pixel;  // orange, 0xff8010 in this layout
    };
    // A default format reads a word as 0x00RRGGBB: 0x00ff8010 gives red ff, green 80, blue 10.
    ZPixmapFormat rgb;
    ZPixmapFormat bgr;
    // Red and blue change places, so the same orange is written 0x001080ff.
    bgr.redMask = 0x0000ff;
    bgr.blueMask = 0xff0000;
    ZPixmapFormat swapped;
    swapped.swapBytes = true;
    ZPixmapFormat argbVisual;  // a depth-32 visual: the top byte is alpha, which a capture ignores
    const Case cases[] = {
        {"depth 24, RGB", rgb, 0x00ff8010},
        {"depth 32, alpha present", argbVisual, 0x40ff8010},
        {"BGR masks", bgr, 0x001080ff},
        {"other byte order", swapped, 0x00ff8010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four words fill the 2x2 image row by row: orange, black, then white, orange.
        const auto bytes = serverPixels({c.pixel, 0x00000000, 0x00ffffff, c.pixel}, c.format.swapBytes);
        const QImage image = toRgb32(bytes.data(), bytes.size(), 2, 2, c.format);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        // Alpha always comes out ff, the 0x40 byte of the depth-32 case included.
        EXPECT_EQ(image.pixel(0, 0), 0xffff8010);
        EXPECT_EQ(image.pixel(1, 0), 0xff000000);
        EXPECT_EQ(image.pixel(0, 1), 0xffffffff);
        EXPECT_EQ(image.pixel(1, 1), 0xffff8010);
    }
}

TEST(ZPixmapFormat, SkipsRowPadding)
{
    ZPixmapFormat format;
    format.scanlinePad = 64;  // a 1-pixel row takes 8 bytes
    // Each 0xdeadbeef word is padding after a one-pixel row and must not reach the image.
    const auto bytes = serverPixels({0x00112233, 0xdeadbeef, 0x00445566, 0xdeadbeef}, false);
    // One pixel of 32 bits is 4 bytes, rounded up to the 64-bit pad gives 8.
    ASSERT_EQ(format.stride(1), 8u);
    const QImage image = toRgb32(bytes.data(), bytes.size(), 1, 2, format);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), 0xff112233);
    EXPECT_EQ(image.pixel(0, 1), 0xff445566);
}

TEST(ZPixmapFormat, RefusesWhatItCannotRead)
{
    ZPixmapFormat sixteenBits;
    sixteenBits.bitsPerPixel = 16;
    sixteenBits.redMask = 0xf800;
    sixteenBits.greenMask = 0x07e0;
    sixteenBits.blueMask = 0x001f;
    ZPixmapFormat tenBitChannels;
    tenBitChannels.redMask = 0x3ff00000;
    tenBitChannels.greenMask = 0x000ffc00;
    tenBitChannels.blueMask = 0x000003ff;
    EXPECT_FALSE(sixteenBits.isSupported());
    EXPECT_FALSE(tenBitChannels.isSupported());

    // Unsupported formats, a buffer one byte short, null data and zero width each give a null
    // image.
    const auto bytes = serverPixels({1, 2, 3, 4}, false);
    EXPECT_TRUE(toRgb32(bytes.data(), bytes.size(), 2, 2, sixteenBits).isNull());
    EXPECT_TRUE(toRgb32(bytes.data(), bytes.size() - 1, 2, 2, ZPixmapFormat{}).isNull());
    EXPECT_TRUE(toRgb32(nullptr, 0, 2, 2, ZPixmapFormat{}).isNull());
    EXPECT_TRUE(toRgb32(bytes.data(), bytes.size(), 0, 2, ZPixmapFormat{}).isNull());
}

// A frame of four quarters, each one colour: red, green / blue, white.
std::vector<std::uint32_t> quarters(int width, int height)
{
    // Split at width/2 and height/2, so an odd size such as 101x77 gives the right quarters 51
    // columns and the bottom ones 39 rows.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            words[static_cast<std::size_t>(y) * width + x] =
                bottom ? (right ? 0x00ffffffu : 0x000000ffu) : (right ? 0x0000ff00u : 0x00ff0000u);
        }
    }
    return words;
}

TEST(ZPixmapFormat, ScalesStraightFromTheServersPixels)
{
    struct Case {
        const char* name;
        int width, height;
        QSize size;
        bool swap;
    };
    const Case cases[] = {
        {"down, a frame to a preview", 192, 108, QSize(16, 9), false},
        {"down, uneven steps", 101, 77, QSize(10, 6), false},
        {"other byte order", 64, 48, QSize(8, 6), true},
        {"up, a small rectangle to a larger preview", 8, 6, QSize(16, 12), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZPixmapFormat format;
        format.swapBytes = c.swap;
        const auto bytes = serverPixels(quarters(c.width, c.height), c.swap);
        const QImage image = scaledToRgb32(bytes.data(), bytes.size(), c.width, c.height, format, c.size);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        ASSERT_EQ(image.size(), c.size);
        // Only corners are checked, since target pixels on the quarter borders may mix two
        // colours.
        const int right = c.size.width() - 1;
        const int bottom = c.size.height() - 1;
        EXPECT_EQ(image.pixel(0, 0), 0xffff0000);
        EXPECT_EQ(image.pixel(right, 0), 0xff00ff00);
        EXPECT_EQ(image.pixel(0, bottom), 0xff0000ff);
        EXPECT_EQ(image.pixel(right, bottom), 0xffffffff);
    }
}

// Each target pixel averages samples of what it covers: stripes finer than a
// target pixel turn grey, not black or white as a pick of one pixel would.
TEST(ZPixmapFormat, ScalingAveragesTheAreaItCovers)
{
    std::vector<std::uint32_t> stripes(64 * 64);
    for (int i = 0; i < 64 * 64; ++i)
        stripes[i] = (i % 64) / 4 % 2 ? 0x00ffffffu : 0x00000000u;
    const auto bytes = serverPixels(stripes, false);
    const QImage image = scaledToRgb32(bytes.data(), bytes.size(), 64, 64, ZPixmapFormat{}, QSize(8, 8));
    ASSERT_FALSE(image.isNull());
    for (const QPoint at : {QPoint(0, 0), QPoint(3, 5), QPoint(7, 7)})
        EXPECT_EQ(qGray(image.pixel(at)), 128) << at.x() << "," << at.y();
}

TEST(ZPixmapFormat, ScalingRefusesWhatConversionRefuses)
{
    const auto bytes = serverPixels({1, 2, 3, 4}, false);
    ZPixmapFormat sixteenBits;
    sixteenBits.bitsPerPixel = 16;
    // Scaling refuses the same inputs as plain conversion, and an empty target size too.
    EXPECT_TRUE(scaledToRgb32(bytes.data(), bytes.size(), 2, 2, sixteenBits, QSize(1, 1)).isNull());
    EXPECT_TRUE(scaledToRgb32(bytes.data(), bytes.size() - 1, 2, 2, ZPixmapFormat{}, QSize(1, 1)).isNull());
    EXPECT_TRUE(scaledToRgb32(nullptr, 0, 2, 2, ZPixmapFormat{}, QSize(1, 1)).isNull());
    EXPECT_TRUE(scaledToRgb32(bytes.data(), bytes.size(), 2, 2, ZPixmapFormat{}, QSize(0, 1)).isNull());
}

}  // namespace
