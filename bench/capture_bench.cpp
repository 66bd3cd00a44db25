// Screen captures of the secondary display: MIT-SHM against GetImage and Qt's
// grab, and the preview's tick against the floor of scaling on the server
// (RenderFloorTick: one RENDER composite and one small read, nothing else). For
// medians with their spread: --benchmark_repetitions=9
// --benchmark_report_aggregates_only. Run on an X server with the secondary
// test monitor on (scripts/test-display), at 1920x1080 or, for 2160p, after
//   xrandr --output DUMMY1 --mode 3840x2160 --pos 1280x0
// Without it the primary screen's top left 1920x1080 is taken, as far as it
// reaches.

#include "render_floor.h"

#include "desktop/Capture.h"
#include "desktop/qt/QtScreenGrab.h"
#include "desktop/x11/RootCapture.h"
#include "desktop/x11/ZPixmapFormat.h"
#include "framework/Screens.h"

#include <QApplication>
#include <QScreen>
#include <qguiapplication_platform.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

QRect displayRect()
{
    if (fw::ScreenCount() > 1) {
        const fw::ScreenInfo screen = fw::Screen(1);
        return {screen.Left, screen.Top, screen.Width, screen.Height};
    }
    return {0, 0, 1920, 1080};
}

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

void grabWith(benchmark::State& state, desktop::x11::RootCapture::Method method)
{
    desktop::x11::RootCapture capture(connection(), 0, method);
    if (capture.method() != method) {
        state.SkipWithError("the X server does not offer this method");
        return;
    }
    const QRect rect = displayRect();
    for (auto _ : state) {
        QImage image = capture.grab(rect);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void SharedMemory(benchmark::State& state)
{
    grabWith(state, desktop::x11::RootCapture::Method::SharedMemory);
}

void GetImage(benchmark::State& state)
{
    grabWith(state, desktop::x11::RootCapture::Method::GetImage);
}

// QScreen::grabWindow alone, as a program without this layer would capture.
void QtGrabWindow(benchmark::State& state)
{
    QScreen* screen = QGuiApplication::screenAt(displayRect().center());
    const QRect local = displayRect().translated(-screen->geometry().topLeft());
    for (auto _ : state) {
        QPixmap pixels = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height());
        benchmark::DoNotOptimize(pixels.cacheKey());
    }
}

// The Qt-only path of this layer: the grab plus its copy into one RGB32 image.
void QtPath(benchmark::State& state)
{
    for (auto _ : state) {
        QImage image = desktop::qt::grabScreens(displayRect());
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A preview tick's capture: the whole of the display scaled to the small
// pad's 16:9 preview, 30 times a second. Compare with RenderFloorTick.
void PreviewTick(benchmark::State& state)
{
    const int display = fw::ScreenCount() > 1 ? 1 : 0;
    for (auto _ : state) {
        fw::PicturePtr picture = desktop::captureDisplay(display, QSize(171, 96));
        benchmark::DoNotOptimize(picture.get());
    }
}

// The floor of a tick: RENDER scaling on the server and one small read.
void RenderFloorTick(benchmark::State& state)
{
    RenderFloor floor(connection(), displayRect(), QSize(171, 96));
    if (!floor.isValid()) {
        state.SkipWithError("the X server has no RENDER format for the root window");
        return;
    }
    for (auto _ : state)
        floor.tick();
}

// The full frame, as Freeze takes it once per press.
void CaptureDisplay(benchmark::State& state)
{
    for (auto _ : state) {
        fw::PicturePtr picture = desktop::captureDisplay(fw::ScreenCount() > 1 ? 1 : 0);
        benchmark::DoNotOptimize(picture.get());
    }
}

// The part of a shared-memory capture spent in this process: server pixels
// into an opaque RGB32 image.
void ConvertPixels(benchmark::State& state)
{
    const QRect rect = displayRect();
    const desktop::x11::ZPixmapFormat format;
    const std::vector<std::uint8_t> pixels(format.stride(rect.width()) * static_cast<std::size_t>(rect.height()));
    for (auto _ : state) {
        QImage image = desktop::x11::toRgb32(pixels.data(), pixels.size(), rect.width(), rect.height(), format);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(SharedMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(GetImage)->Unit(benchmark::kMillisecond);
BENCHMARK(QtGrabWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(QtPath)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewTick)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFloorTick)->Unit(benchmark::kMillisecond);
BENCHMARK(CaptureDisplay)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertPixels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt ends the program with a message when DISPLAY names no X server.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
