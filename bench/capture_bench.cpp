// Screen captures of the secondary display: MIT-SHM against GetImage and Qt's
// grab, and the preview's tick against the floor of scaling on the server
// (RenderFloor: one RENDER composite and one small read, nothing else). For
// medians with their spread: --benchmark_repetitions=9
// --benchmark_report_aggregates_only. Run on an X server with the secondary
// test monitor on (scripts/test-display), at 1920x1080 or, for 2160p, after
//   xrandr --output DUMMY1 --mode 3840x2160 --pos 1280x0
// Without it the primary screen's top left 1920x1080 is taken, as far as it
// reaches.

#include "desktop/Capture.h"
#include "desktop/qt/QtScreenGrab.h"
#include "desktop/x11/RootCapture.h"
#include "desktop/x11/ZPixmapFormat.h"
#include "framework/Screens.h"

#include <QApplication>
#include <QScreen>
#include <qguiapplication_platform.h>

#include <benchmark/benchmark.h>
#include <xcb/render.h>
#include <xcb/xcb_renderutil.h>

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
// pad's 16:9 preview, 30 times a second. Compare with RenderFloor.
void PreviewTick(benchmark::State& state)
{
    const int display = fw::ScreenCount() > 1 ? 1 : 0;
    for (auto _ : state) {
        fw::PicturePtr picture = desktop::captureDisplay(display, QSize(171, 96));
        benchmark::DoNotOptimize(picture.get());
    }
}

// The least a tick can cost when the server scales: the whole display
// composited through a scaling transform into a 171x96 pixmap, then one read
// of that pixmap. Set up once, as a preview would; no conversion, no picture.
void RenderFloor(benchmark::State& state)
{
    xcb_connection_t* c = connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_render_query_pict_formats_reply_t* formats = xcb_render_util_query_formats(c);
    const xcb_render_pictvisual_t* visual =
        formats ? xcb_render_util_find_visual_format(formats, screen->root_visual) : nullptr;
    if (!visual) {
        state.SkipWithError("the X server has no RENDER format for the root window");
        return;
    }
    const QRect rect = displayRect();
    const QSize size(171, 96);
    const std::uint32_t includeInferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    const xcb_render_picture_t source = xcb_generate_id(c);
    xcb_render_create_picture(c, source, screen->root, visual->format, XCB_RENDER_CP_SUBWINDOW_MODE, &includeInferiors);
    xcb_render_set_picture_filter(c, source, 8, "bilinear", 0, nullptr);
    const auto fixed = [](double value) { return static_cast<xcb_render_fixed_t>(value * 65536); };
    xcb_render_set_picture_transform(c, source,
                                     {fixed(double(rect.width()) / size.width()), 0, fixed(rect.x()), 0,
                                      fixed(double(rect.height()) / size.height()), fixed(rect.y()), 0, 0, fixed(1)});
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, size.width(), size.height());
    const xcb_render_picture_t target = xcb_generate_id(c);
    xcb_render_create_picture(c, target, pixmap, visual->format, 0, nullptr);
    for (auto _ : state) {
        xcb_render_composite(c, XCB_RENDER_PICT_OP_SRC, source, XCB_NONE, target, 0, 0, 0, 0, 0, 0, size.width(),
                             size.height());
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0, size.width(), size.height(), ~0u), nullptr);
        benchmark::DoNotOptimize(reply);
        std::free(reply);
    }
    xcb_render_free_picture(c, target);
    xcb_free_pixmap(c, pixmap);
    xcb_render_free_picture(c, source);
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
BENCHMARK(RenderFloor)->Unit(benchmark::kMillisecond);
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
