#include "ZPixmapFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>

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
    if (!data || width <= 0 || height <= 0 || !format.isSupported())
        return {};
    const std::size_t sourceStride = format.stride(width);
    if (length < sourceStride * static_cast<std::size_t>(height))
        return {};

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // The common layout (0xXXRRGGBB in this machine's byte order) is the
    // destination's but for the unused top byte, which RGB32 wants all ones.
    const bool native = !format.swapBytes && format.redMask == 0xff0000u && format.greenMask == 0x00ff00u &&
                        format.blueMask == 0x0000ffu;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = data + sourceStride * static_cast<std::size_t>(y);
        auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        if (native) {
            std::memcpy(target, source, 4 * static_cast<std::size_t>(width));
            for (int x = 0; x < width; ++x)
                target[x] |= 0xff000000u;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, source + 4 * static_cast<std::size_t>(x), sizeof pixel);
            if (format.swapBytes)
                pixel = __builtin_bswap32(pixel);
            target[x] = 0xff000000u | channel(pixel, format.redMask, 16) | channel(pixel, format.greenMask, 8) |
                        channel(pixel, format.blueMask, 0);
        }
    }
    return image;
}

}  // namespace desktop::x11
