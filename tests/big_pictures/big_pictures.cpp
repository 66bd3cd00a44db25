/*
 * Builds large test pictures without holding all their pixels at once: a JPEG of one colour with a
 * small repeating grain, PNG bytes of an all-black image assembled from hand-made chunks, and a
 * zlib stream of letters. Rows are made on demand and passed to libjpeg or zlib one at a time;
 * deflateRows compresses both the PNG pixels and the letters.
 */
#include "big_pictures/big_pictures.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

// PNG lengths, sizes and CRCs are stored most significant byte first: 0x00000100 gives the bytes
// 0, 0, 1, 0.
std::string bigEndian32(std::uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// Deflates `rows` rows, each made by `row`, into one zlib stream.
template <typename Row>
std::string deflateRows(std::int64_t rows, const Row& row)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    // The loop runs one step past the last row with empty input, so that call uses Z_FINISH and
    // flushes what zlib still holds.
    for (std::int64_t i = 0; i <= rows; ++i) {
        const std::string input = i < rows ? row(i) : std::string();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream.avail_in = uInt(input.size());
        const int flush = i < rows ? Z_NO_FLUSH : Z_FINISH;
        // A completely filled 64 KiB buffer means more output may be waiting, so deflate is called
        // again until it leaves room.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

}  // namespace

namespace testpictures {

bool writeSolidJpeg(const std::string& path, QSize size, QRgb colour, int grain)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 50, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The grain repeats every 2 * grain + 1 rows: those rows are made once.
    const int period = 2 * grain + 1;
    const int channels[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
    std::vector<std::vector<JSAMPLE>> rows(std::size_t(period), std::vector<JSAMPLE>(std::size_t(size.width()) * 3));
    for (int y = 0; y < period; ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int offset = (x * 31 + y * 17) % period - grain;
            for (int c = 0; c < 3; ++c)
                rows[std::size_t(y)][std::size_t(x) * 3 + std::size_t(c)] =
                    JSAMPLE(std::clamp(channels[c] + offset, 0, 255));
        }
    }
    while (info.next_scanline < info.image_height) {
        // Row y reuses row y % period, which matches the offset formula because y * 17 gives the
        // same remainder every period rows.
        JSAMPROW row[1] = {rows[info.next_scanline % std::size_t(period)].data()};
        jpeg_write_scanlines(&info, row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

std::string pngChunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    // The CRC covers the chunk type and its data, not the length in front.
    const auto crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    return bigEndian32(std::uint32_t(data.size())) + body + bigEndian32(crc);
}

std::string blackPngBytes(QSize size, int bitDepth, int colourType, const std::string& extraChunk)
{
    // Colour type 6 counts 4 channels, 2 counts 3, and any other value 1; each row has a leading
    // filter byte of 0, so width 10 at 1 channel and depth 1 gives 1 + 17 / 8 = 3 bytes.
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 1;
    const std::int64_t rowBytes = 1 + (std::int64_t(size.width()) * channels * bitDepth + 7) / 8;
    const std::string header = bigEndian32(std::uint32_t(size.width())) + bigEndian32(std::uint32_t(size.height()))
        + char(bitDepth) + char(colourType) + std::string(3, '\0');
    const std::string row(std::size_t(rowBytes), '\0');
    const std::string pixels = deflateRows(size.height(), [&](std::int64_t) { return row; });
    // extraChunk goes between IHDR and IDAT as given, so it must already be a whole chunk such as
    // pngChunk returns.
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + extraChunk + pngChunk("IDAT", pixels)
        + pngChunk("IEND", "");
}

std::string deflatedLetters(std::int64_t length)
{
    const std::int64_t piece = 1 << 20;
    const std::string letters(std::size_t(piece), 'a');
    // The letters come in 1 MiB pieces with the last one cut short: a length of 2.5 MiB gives
    // three pieces, the last 524288 bytes.
    return deflateRows((length + piece - 1) / piece, [&](std::int64_t i) {
        return letters.substr(0, std::size_t(std::min(piece, length - i * piece)));
    });
}

}  // namespace testpictures
