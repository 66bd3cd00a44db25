#include "PictureHeader.h"

#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    return {};
}

}  // namespace fw
