#pragma once

// Files a test writes: paths are bytes, so a name need not be UTF-8.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

inline std::string writeTestFile(const std::string& path, const QByteArray& content)
{
    std::ofstream out(path, std::ios::binary);
    out.write(content.constData(), content.size());
    EXPECT_TRUE(out.good()) << path;
    return path;
}

// A 16x12 PNG whose left half is `left` and right half `right`.
inline std::string writeTestPicture(const std::string& path, QRgb left, QRgb right)
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(left);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            image.setPixel(x, y, right);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return writeTestFile(path, png);
}
