// Any bytes as a picture file: the loader gives a picture within its size
// limits or none, and never crashes or takes unbounded memory.

#include "framework/PictureReader.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The program loads pictures inside a GUI application; so does this.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    // The readers' warnings about broken files would only slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const fw::PicturePtr picture = fw::readPicture(device);
    if (picture) {
        const qint64 pixelBytes = qint64(picture->Width()) * picture->Height() * 4;
        if (picture->Width() > fw::maxPictureSide || picture->Height() > fw::maxPictureSide ||
            pixelBytes > qint64(fw::maxPictureMegabytes) * 1024 * 1024)
            std::abort();
    }
    return 0;
}
