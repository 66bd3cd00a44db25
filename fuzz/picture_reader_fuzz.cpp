// Any bytes as a picture file, decoded for a 1920x1080 screen 1 as the
// program decodes: the loader gives a picture no larger than that, or none,
// and never crashes. scripts/fuzz runs it with memory limits near the
// loader's budget, so a memory bomb fails the run.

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
    const QSize shownSize(1920, 1080);
    const fw::PicturePtr picture = fw::readPicture(device, shownSize);
    if (picture && (picture->Width() > shownSize.width() || picture->Height() > shownSize.height()))
        std::abort();
    return 0;
}
