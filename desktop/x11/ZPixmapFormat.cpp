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

// For each of `target` pixels along an axis, the two source positions at a
// quarter and at three quarters of the `source` span it covers.
std::vector<int> samplePositions(int source, int target)
{
    std::vector<int> positions(2 * static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        positions[2 * i] = static_cast<int>((std::int64_t{4} * i + 1) * source / (std::int64_t{4} * target));
        positions[2 * i + 1] = static_cast<int>((std::int64_t{4} * i + 3) * source / (std::int64_t{4} * target));
    }
    return positions;
}

std::uint32_t average(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    std::uint32_t result = 0xff000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t sum = ((a >> shift) & 0xffu) + ((b >> shift) & 0xffu) + ((c >> shift) & 0xffu) +
                                  ((d >> shift) & 0xffu);
        result |= ((sum + 2) / 4) << shift;
    }
    return result;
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
    const std::vector<int> columns = samplePositions(width, size.width());
    const std::vector<int> rows = samplePositions(height, size.height());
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
        return pixel;
    };

    for (int y = 0; y < size.height(); ++y) {
        const std::uint8_t* upper = data + sourceStride * static_cast<std::size_t>(rows[2 * y]);
        const std::uint8_t* lower = data + sourceStride * static_cast<std::size_t>(rows[2 * y + 1]);
        auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const std::size_t left = offsets[2 * x];
            const std::size_t right = offsets[2 * x + 1];
            target[x] = average(rgb(upper + left), rgb(upper + right), rgb(lower + left), rgb(lower + right));
        }
    }
    return image;
}

}  // namespace desktop::x11
