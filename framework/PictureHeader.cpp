#include "PictureHeader.h"

#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace fw {
namespace {

std::uint32_t bigEndian32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// How many bytes the zlib stream at the device's position, `length` bytes
// long, expands to; stops counting past `limit`. A broken stream counts what
// it gave until the break, as the decoder would.
qint64 inflatedBytes(QIODevice& device, qint64 length, qint64 limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return limit + 1;
    qint64 total = 0;
    char input[16384];
    unsigned char output[65536];
    int status = Z_OK;
    while (length > 0 && status == Z_OK && total <= limit) {
        const qint64 got = device.read(input, std::min<qint64>(length, sizeof input));
        if (got <= 0)
            break;
        length -= got;
        stream.next_in = reinterpret_cast<Bytef*>(input);
        stream.avail_in = uInt(got);
        do {
            stream.next_out = output;
            stream.avail_out = sizeof output;
            status = inflate(&stream, Z_NO_FLUSH);
            total += qint64(sizeof output - stream.avail_out);
        } while (status == Z_OK && stream.avail_out == 0 && total <= limit);
    }
    inflateEnd(&stream);
    return total;
}

// Where the compressed text starts in a chunk of this type whose first bytes
// are `head`; -1 when the chunk holds no compressed text.
qint64 compressedStart(const char* type, const QByteArray& head)
{
    const qsizetype keywordEnd = head.indexOf('\0');
    if (keywordEnd < 0)
        return -1;
    if (std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iCCP", 4) == 0)
        return keywordEnd + 2;
    if (std::memcmp(type, "iTXt", 4) != 0 || head.size() < keywordEnd + 3 || head[keywordEnd + 1] != 1)
        return -1;
    const qsizetype languageEnd = head.indexOf('\0', keywordEnd + 3);
    const qsizetype translatedEnd = languageEnd < 0 ? -1 : head.indexOf('\0', languageEnd + 1);
    return translatedEnd < 0 ? -1 : translatedEnd + 1;
}

// Walks the chunks: each must lie inside the file, and the decoder keeps each
// ancillary chunk (and the text of a compressed one) whole in memory.
PictureHeader inspectPng(QIODevice& device, qint64 budgetBytes)
{
    PictureHeader header;
    const qint64 size = device.size();
    qint64 position = 8;
    while (position < size) {
        unsigned char chunk[8];
        if (!device.seek(position) || device.read(reinterpret_cast<char*>(chunk), 8) != 8)
            break;
        const qint64 length = bigEndian32(chunk);
        const char* type = reinterpret_cast<const char*>(chunk + 4);
        if (length > 0x7FFFFFFF || position + 12 + length > size) {
            header.refused = true;
            break;
        }
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        if (std::memcmp(type, "IDAT", 4) != 0) {
            qint64 kept = length;
            const qint64 start = compressedStart(type, device.peek(std::min<qint64>(length, 400)));
            if (start >= 0 && start < length && device.seek(position + 8 + start))
                kept += inflatedBytes(device, length - start, budgetBytes);
            header.sideBytes = std::max(header.sideBytes, kept);
        }
        position += 12 + length;
    }
    device.seek(0);
    return header;
}

// A GIF's frames are drawn into its logical screen, which the reader's size
// does not tell.
PictureHeader inspectGif(QIODevice& device)
{
    PictureHeader header;
    const QByteArray start = device.peek(10);
    if (start.size() == 10) {
        const auto byte = [&](int at) { return int(static_cast<unsigned char>(start[at])); };
        header.canvas = QSize(byte(6) | byte(7) << 8, byte(8) | byte(9) << 8);
    }
    return header;
}

// The coefficient buffers of one component of a JPEG frame `size` pixels
// large, sampled at `h` by `v` of the frame's largest `hMax` by `vMax`: 64
// two-byte coefficients a block, rows and columns of blocks rounded up to the
// sampling.
qint64 coefficientBytes(const QSize& size, int h, int v, int hMax, int vMax)
{
    const auto blocks = [](qint64 pixels, int sampling, int maxSampling) {
        const qint64 count = (pixels * sampling + qint64(maxSampling) * 8 - 1) / (qint64(maxSampling) * 8);
        return (count + sampling - 1) / sampling * sampling;
    };
    return blocks(size.width(), h, hMax) * blocks(size.height(), v, vMax) * 64 * 2;
}

// A progressive JPEG, or one whose first scan leaves out a component, is
// decoded through coefficient buffers for the whole frame at its full size,
// however small the decode's result.
PictureHeader inspectJpeg(QIODevice& device)
{
    PictureHeader header;
    const auto read = [&](qint64 at, qint64 count) {
        return device.seek(at) ? device.read(count) : QByteArray();
    };
    const auto byte = [](const QByteArray& bytes, qsizetype at) { return int(static_cast<unsigned char>(bytes[at])); };
    bool progressive = false;
    QSize frame;
    std::vector<std::pair<int, int>> samplings;
    qint64 at = 2;
    for (QByteArray marker = read(at, 4); marker.size() >= 2; marker = read(at, 4)) {
        if (byte(marker, 0) != 0xFF) {
            // The decoder skips stray bytes up to the next marker.
            const QByteArray stray = read(at, 65536);
            const qsizetype next = stray.indexOf('\xFF');
            if (next < 0 && stray.size() < 65536)
                break;
            at += next < 0 ? stray.size() : next;
            continue;
        }
        const int type = byte(marker, 1);
        if (type == 0xFF) {
            ++at;
            continue;
        }
        if (type == 0x00) {
            // A stuffed zero: no marker, stray bytes to the decoder too.
            at += 2;
            continue;
        }
        if (type == 0x01 || (type >= 0xD0 && type <= 0xD8)) {
            at += 2;
            continue;
        }
        if (type == 0xD9 || marker.size() < 4)
            break;
        const qint64 length = byte(marker, 2) << 8 | byte(marker, 3);
        const QByteArray data = read(at + 4, std::max<qint64>(0, length - 2));
        const bool frameHeader = type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
        if (frameHeader && data.size() >= 6) {
            progressive = type == 0xC2 || type == 0xC6 || type == 0xCA || type == 0xCE;
            frame = QSize(byte(data, 3) << 8 | byte(data, 4), byte(data, 1) << 8 | byte(data, 2));
            samplings.clear();
            for (qsizetype factors = 7; factors < data.size() && samplings.size() < size_t(byte(data, 5)); factors += 3)
                samplings.emplace_back(std::max(1, byte(data, factors) >> 4), std::max(1, byte(data, factors) & 15));
        }
        if (type == 0xDA) {
            const int firstScanComponents = data.isEmpty() ? 0 : byte(data, 0);
            if (progressive || firstScanComponents < int(samplings.size())) {
                int hMax = 1, vMax = 1;
                for (const auto& [h, v] : samplings) {
                    hMax = std::max(hMax, h);
                    vMax = std::max(vMax, v);
                }
                for (const auto& [h, v] : samplings)
                    header.sideBytes += coefficientBytes(frame, h, v, hMax, vMax);
            }
            break;
        }
        at += 2 + length;
    }
    device.seek(0);
    return header;
}

}  // namespace

PictureHeader inspectPictureHeader(QIODevice& device, const QByteArray& format, qint64 budgetBytes)
{
    if (device.isSequential())
        return {true, {}, 0};
    device.seek(0);
    if (format == "png")
        return inspectPng(device, budgetBytes);
    if (format == "gif")
        return inspectGif(device);
    if (format == "jpeg")
        return inspectJpeg(device);
    return {};
}

}  // namespace fw
