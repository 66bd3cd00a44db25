#include "framework/FolderItem.h"
#include "files_scratch.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <sys/stat.h>
#include <vector>

namespace {

std::string encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

std::string bigEndian32(std::uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string littleEndian32(std::uint32_t value)
{
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string pngChunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    return bigEndian32(std::uint32_t(data.size())) + body + bigEndian32(crc32(body));
}

std::string pngHeader(std::uint32_t width, std::uint32_t height, const char* depthAndColour)
{
    return std::string("\x89PNG\r\n\x1a\n", 8)
        + pngChunk("IHDR", bigEndian32(width) + bigEndian32(height) + std::string(depthAndColour, 2)
                               + std::string(3, '\0'));
}

// A PNG signature and a valid header that claims the given size, with no
// pixel data after it.
std::string pngHeaderClaiming(std::uint32_t width, std::uint32_t height)
{
    return pngHeader(width, height, "\x08\x06");
}

// A complete, valid all-black PNG of one bit a pixel: a few kilobytes on disk
// even when its pixels fill hundreds of megabytes once loaded.
std::string blackPng(std::uint32_t width, std::uint32_t height)
{
    const QByteArray row(1 + int((width + 7) / 8), '\0');
    const QByteArray pixels = row.repeated(int(height));
    const QByteArray zlibStream = qCompress(pixels).mid(4);  // qCompress puts the length first
    return pngHeader(width, height, "\x01\x00") + pngChunk("IDAT", zlibStream.toStdString()) + pngChunk("IEND", "");
}

// A BMP file header and info header that claim the given size, 24 bits a pixel.
std::string bmpHeaderClaiming(std::uint32_t width, std::uint32_t height)
{
    const std::string info = littleEndian32(40) + littleEndian32(width) + littleEndian32(height)
        + std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
    return "BM" + littleEndian32(54) + std::string(4, '\0') + littleEndian32(54) + info;
}

// Black on the left half, red on the right (halves wide enough to survive JPEG).
QImage sample()
{
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < 16; ++y) {
        for (int x = 16; x < 32; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    }
    return image;
}

TEST(OpenAsPicture, ReadsTheFormatFromTheContentNotTheName)
{
    ScratchFolder scratch;
    for (const auto& [name, format] : std::vector<std::pair<std::string, const char*>>{
             {"Black.pct", "PNG"}, {"logo.png", "JPEG"}, {"still \xff.jpg", "BMP"}}) {
        const auto picture = fw::GetFolderItem(scratch.write(name, encoded(sample(), format)))->OpenAsPicture();
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->Width(), 32) << name;
        EXPECT_EQ(picture->Height(), 16) << name;
        EXPECT_LT(qRed(picture->image().pixel(4, 8)), 30) << name;
        EXPECT_GT(qRed(picture->image().pixel(28, 8)), 220) << name;
    }
}

TEST(OpenAsPicture, GivesNilForWhatIsNoReadablePicture)
{
    ScratchFolder scratch;
    scratch.write("notes.jpg", "These are words, not pixels.\n");
    scratch.write("empty.png", "");
    scratch.write("cut.png", encoded(sample(), "PNG").substr(0, 40));
    scratch.write("huge.png", pngHeaderClaiming(100000, 100000));
    scratch.write("wide.bmp", bmpHeaderClaiming(100000, 1));
    scratch.write("huge.bmp", bmpHeaderClaiming(100000, 100000));
    scratch.makeFolder("folder.png");
    ASSERT_EQ(::mkfifo((scratch / "fifo.png").c_str(), 0600), 0);

    for (const std::string name : {"notes.jpg", "empty.png", "cut.png", "huge.png", "wide.bmp", "huge.bmp",
                                   "folder.png", "fifo.png", "missing.png"}) {
        const auto item = fw::GetFolderItem(scratch / name);
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item->OpenAsPicture(), nullptr) << name;
    }
}

// A picture larger than the size it is shown at decodes to no more than that
// size, each side on its own; the picture keeps its content and its place.
TEST(OpenAsPicture, DecodesNoLargerThanTheSizeItIsShownAt)
{
    QImage halves(400, 300, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 300; ++y)
        for (int x = 200; x < 400; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    struct Case {
        const char* format;
        QSize shown;
        QSize decoded;
    };
    const Case cases[] = {
        {"JPEG", QSize(100, 200), QSize(100, 200)}, {"PNG", QSize(100, 200), QSize(100, 200)},
        {"JPEG", QSize(1920, 1080), QSize(400, 300)}, {"JPEG", QSize(1920, 120), QSize(400, 120)},
        {"JPEG", QSize(), QSize(400, 300)},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " shown at " << c.shown.width() << "x" << c.shown.height());
        const auto picture =
            fw::GetFolderItem(scratch.write(std::string("halves.") + c.format, encoded(halves, c.format)))
                ->OpenAsPicture(c.shown);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->image().size(), c.decoded);
        const QColor left = picture->image().pixelColor(2, c.decoded.height() / 2);
        const QColor right = picture->image().pixelColor(c.decoded.width() - 3, c.decoded.height() / 2);
        EXPECT_GT(left.red(), 200);
        EXPECT_LT(left.blue(), 60);
        EXPECT_GT(right.blue(), 200);
        EXPECT_LT(right.red(), 60);
    }
}

TEST(OpenAsPicture, RefusesPicturesBeyondTheSizeLimits)
{
    ScratchFolder scratch;
    const auto open = [&](const std::string& name, const std::string& bytes) {
        return fw::GetFolderItem(scratch.write(name, bytes))->OpenAsPicture();
    };
    const auto fits = open("fits.png", blackPng(16000, 1));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->Width(), 16000);

    EXPECT_EQ(open("too wide.png", blackPng(20000, 1)), nullptr);
    EXPECT_EQ(open("too tall.png", blackPng(1, 20000)), nullptr);
    // Each side fits, but 32-bit pixels would take 275 MB.
    EXPECT_EQ(open("too many pixels.png", blackPng(16384, 4200)), nullptr);
}

}  // namespace
