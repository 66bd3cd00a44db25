#include "ZPixmapFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace desktop::x11 {
namespace {

bool isByteChannel(std::uint32_t mask)
{
    return std::popcount(mask) == 8 && (mask >> std::countr_zero(mask)) == 0xffu;
}

// An 8-bit channel moved from its place in the pixel to its place in 0xffRRGGBB.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask, int targetShift)
{
    return ((pixel & mask) >> std::countr_zero(mask)) << targetShift;
}

bool isNative(const ZPixmapFormat& format)
{
    return !format.swapBytes && format.redMask == 0xff0000u && format.greenMask == 0x00ff00u &&
           format.blueMask == 0x0000ffu;
}

// The pixel at `source` as 0xffRRGGBB.
std::uint32_t rgbAt(const std::uint8_t* source, const ZPixmapFormat& format)
{
    std::uint32_t pixel;
    std::memcpy(&pixel, source, sizeof pixel);
    if (format.swapBytes)
        pixel = __builtin_bswap32(pixel);
    return 0xff000000u | channel(pixel, format.redMask, 16) | channel(pixel, format.greenMask, 8) |
           channel(pixel, format.blueMask, 0);
}

bool holdsImage(const std::uint8_t* data, std::size_t length, int width, int height, const ZPixmapFormat& format)
{
    return data && width > 0 && height > 0 && format.isSupported() &&
           length >= format.stride(width) * static_cast<std::size_t>(height);
}

// For each of `target` pixels along an axis, `count` source positions spread
// evenly over the `source` span it covers: its middle for one, a quarter
// and three quarters for two.
std::vector<int> samplePositions(int source, int target, int count)
{
    std::vector<int> positions;
    positions.reserve(static_cast<std::size_t>(target) * count);
    for (std::int64_t i = 0; i < target; ++i) {
        for (std::int64_t k = 0; k < count; ++k)
            positions.push_back(static_cast<int>((2 * count * i + 2 * k + 1) * source / (2 * count * target)));
    }
    return positions;
}

// The mean of two 0xffRRGGBB pixels, channel by channel, halves rounded up.
std::uint32_t average(std::uint32_t a, std::uint32_t b)
{
    return 0xff000000u | (((a & 0xfefefeu) >> 1) + ((b & 0xfefefeu) >> 1) + ((a | b) & 0x010101u));
}

}  // namespace

std::size_t ZPixmapFormat::stride(int width) const
{
    const std::size_t bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel);
    const auto pad = static_cast<std::size_t>(std::max(scanlinePad, 8));
    return (bits + pad - 1) / pad * pad / 8;
}

bool ZPixmapFormat::isSupported() const
{
    return bitsPerPixel == 32 && scanlinePad > 0 && scanlinePad % 8 == 0 && isByteChannel(redMask) &&
           isByteChannel(greenMask) && isByteChannel(blueMask);
}

QImage toRgb32(const std::uint8_t* data, std::size_t length, int width, int height, const ZPixmapFormat& format)
{
    if (!holdsImage(data, length, width, height, format))
        return {};
    const std::size_t sourceStride = format.stride(width);

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // The common layout (0xXXRRGGBB in this machine's byte order) is the
    // destination's but for the unused top byte, which RGB32 wants all ones.
    const bool native = isNative(format);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = data + sourceStride * static_cast<std::size_t>(y);
        auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        if (native) {
            std::memcpy(target, source, 4 * static_cast<std::size_t>(width));
            for (int x = 0; x < width; ++x)
                target[x] |= 0xff000000u;
            continue;
        }
        for (int x = 0; x < width; ++x)
            target[x] = rgbAt(source + 4 * static_cast<std::size_t>(x), format);
    }
    return image;
}

QImage scaledToRgb32(const std::uint8_t* data, std::size_t length, int width, int height,
                     const ZPixmapFormat& format, const QSize& size)
{
    if (!holdsImage(data, length, width, height, format) || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const std::size_t sourceStride = format.stride(width);
    // Two samples across each target pixel, in one row through its middle:
    // the rows between are never read, which halves the memory a 1920x1080
    // frame costs a preview of 96 rows.
    const std::vector<int> columns = samplePositions(width, size.width(), 2);
    const std::vector<int> rows = samplePositions(height, size.height(), 1);
    // Byte offsets of the sampled columns, once for all rows.
    std::vector<std::size_t> offsets(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        offsets[i] = 4 * static_cast<std::size_t>(columns[i]);
    const bool native = isNative(format);
    const auto rgb = [&](const std::uint8_t* source) {
        if (!native)
            return rgbAt(source, format);
        std::uint32_t pixel;
        std::memcpy(&pixel, source, sizeof pixel);
        return pixel | 0xff000000u;
    };

    for (int y = 0; y < size.height(); ++y) {
        const std::uint8_t* row = data + sourceStride * static_cast<std::size_t>(rows[y]);
        auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            target[x] = average(rgb(row + offsets[2 * x]), rgb(row + offsets[2 * x + 1]));
    }
    return image;
}

}  // namespace desktop::x11
