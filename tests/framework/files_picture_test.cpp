#include "framework/FolderItem.h"
#include "framework/PictureReader.h"
#include "files_scratch.h"
#include "big_pictures/big_pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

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

namespace {

// The peak resident memory since the last reset, in megabytes.
qint64 peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return -1;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

}  // namespace

// A phone's photo is far larger than the budget whole; decoded straight at the
// output's size it takes a few tens of megabytes.
TEST(OpenAsPicture, APhotoLargerThanTheBudgetLoadsAtTheSizeItIsShown)
{
    ScratchFolder scratch;
    for (const QSize size : {QSize(12000, 9000), QSize(16320, 12240)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const std::string path = scratch.path() + "/photo.jpg";
        ASSERT_TRUE(testpictures::writeSolidJpeg(path, size, qRgb(200, 30, 30)));
        const qint64 before = peakMegabytes();
        resetPeakMemory();

        const auto picture = fw::GetFolderItem(path)->OpenAsPicture(QSize(1920, 1080));

        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->image().size(), QSize(1920, 1080));
        EXPECT_NEAR(qRed(picture->image().pixel(960, 540)), 200, 8);
        EXPECT_LT(peakMegabytes() - before, fw::maxPictureMegabytes);
        EXPECT_EQ(fw::GetFolderItem(path)->OpenAsPicture(), nullptr) << "decoded whole it passes the budget";
    }
}

// What the decode would take, not what the file weighs on disk or what its
// reader reports, decides; a file that would pass the budget is refused before
// its pixels or its chunks take memory. Files of the same kinds that fit load.
TEST(OpenAsPicture, RefusesWhatWouldPassTheBudgetBeforeItTakesTheMemory)
{
    using testpictures::blackPngBytes;
    const std::string gifHeader = std::string("GIF89a", 6);
    const auto gif = [&](std::uint16_t canvas) {
        const std::string side{char(canvas & 0xff), char(canvas >> 8)};
        return gifHeader + side + side + std::string("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9)
            + std::string(",\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;", 16);
    };
    // Decoded at any size through buffers for the whole frame, about 1 GB here,
    // after stray bytes the decoder skips.
    const std::string progressiveJpegHeader("\xff\xd8\xff\x01\x2a\x63\x63\x63\xff\xc2\x00\x11\x08\x4c\x00\x24\x06\x03\x01\x22\x00\x02\x11"
                                            "\x01\x03\x11\x01\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00"
                                            "\x74\x80\xff\xd9",
                                            43);
    const auto progressiveJpeg = [](const QSize& size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(image);
        return bytes.toStdString();
    };
    const std::string hostileText = bigEndian32(0x7E000000) + "tEXtComment" + std::string(1, '\0') + "hostile";
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"an RGB PNG of 12000x9000", blackPngBytes({12000, 9000}, 8, 2), false},
        {"an RGB PNG of 4000x3000", blackPngBytes({4000, 3000}, 8, 2), true},
        {"a 16-bit RGBA PNG of 5000x5000", blackPngBytes({5000, 5000}, 16, 6), false},
        {"a 16-bit RGBA PNG of 640x480", blackPngBytes({640, 480}, 16, 6), true},
        {"a PNG whose tEXt chunk claims 0x7E000000 bytes", blackPngBytes({8, 8}, 8, 2, hostileText), false},
        {"a PNG whose zTXt text expands to 300 MB",
         blackPngBytes({8, 8}, 8, 2,
                       testpictures::pngChunk("zTXt", "Comment" + std::string(2, '\0')
                                                          + testpictures::deflatedLetters(300 << 20))),
         false},
        {"a PNG whose zTXt text expands to 1 MB",
         blackPngBytes({8, 8}, 8, 2,
                       testpictures::pngChunk("zTXt", "Comment" + std::string(2, '\0')
                                                          + testpictures::deflatedLetters(1 << 20))),
         true},
        {"a progressive JPEG header of 9222x19456", progressiveJpegHeader, false},
        {"a progressive JPEG of 640x480", progressiveJpeg({640, 480}), true},
        {"a GIF of a 1x1 frame on an 8000x8000 canvas", gif(8000), false},
        {"a GIF of a 1x1 frame on a 200x200 canvas", gif(200), true},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.write("picture", c.bytes);
        const qint64 before = peakMegabytes();
        resetPeakMemory();

        const auto picture = fw::GetFolderItem(path)->OpenAsPicture(QSize(1920, 1080));

        EXPECT_EQ(picture != nullptr, c.loads);
        EXPECT_LT(peakMegabytes() - before, fw::maxPictureMegabytes);
    }
}
