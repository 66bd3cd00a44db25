// How long a cut takes to reach the audience: from Globals::SelectInput with
// no transition to the new picture on screen 1, found by capturing a small
// area of screen 1 until it shows it. The presses cycle through three solid
// pictures (Black, then the still as white, then as red): the two output
// windows take turns, and with only two pictures each window would always
// get back the picture it already shows. Run from the build's stage folder on
// the test X server (scripts/test-display) with both monitors on, once with
// the first-run logo and still files (which the output windows read again at
// every paint) and once with files that are missing.
// The aim: a cut shows within one frame at 60 Hz, under 17 ms.

#include "Globals.h"
#include "program_pads.h"
#include "desktop/Capture.h"
#include "framework/Screens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPresses = 50;
constexpr int kWarmUpPresses = 2;
constexpr qint64 kGiveUpNs = 2'000'000'000;

struct Press {
    int input;
    QRgb colour;  // the still's colour, and what screen 1 then shows
};

const Press kCycle[] = {{0, qRgb(0, 0, 0)}, {3, qRgb(255, 255, 255)}, {3, qRgb(255, 0, 0)}};

fw::PicturePtr solid(QRgb colour)
{
    const fw::ScreenInfo screen = fw::Screen(1);
    fw::PicturePtr picture = fw::Picture::create(screen.Width, screen.Height);
    picture->image().fill(colour);
    return picture;
}

// The colour at the centre of screen 1, or 1 (no colour) when the small
// area there is not all one colour.
QRgb screenOneCentre()
{
    const fw::ScreenInfo screen = fw::Screen(1);
    const fw::PicturePtr shot =
        desktop::captureRect(screen.Left + screen.Width / 2 - 2, screen.Top + screen.Height / 2 - 2, 4, 4);
    if (!shot)
        return 1;
    const QImage& image = shot->image();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return 1;
    return first;
}

// Nanoseconds from the press until screen 1 shows its picture; -1 on giving up.
qint64 timeCut(const Press& press)
{
    if (press.input == 3)
        Globals::StillBkgnd = solid(press.colour);
    QElapsedTimer clock;
    clock.start();
    Globals::SelectInput(press.input, true, false);
    while (clock.nsecsElapsed() < kGiveUpNs) {
        if (screenOneCentre() == press.colour)
            return clock.nsecsElapsed();
        QCoreApplication::processEvents();
    }
    return -1;
}

bool run(const char* title)
{
    for (int press = 0; press < kWarmUpPresses; ++press)
        timeCut(kCycle[press % 3]);
    std::vector<double> ms;
    for (int press = 0; press < kPresses; ++press) {
        const qint64 ns = timeCut(kCycle[(press + kWarmUpPresses) % 3]);
        if (ns < 0) {
            std::fprintf(stderr, "%s: press %d never showed its picture\n", title, press + 1);
            return false;
        }
        ms.push_back(static_cast<double>(ns) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const double median = (ms[kPresses / 2 - 1] + ms[kPresses / 2]) / 2;
    std::printf("%-48s median %6.2f ms   worst %6.2f ms   (%d cuts)\n", title, median, ms.back(), kPresses);
    Globals::SelectInput(0, false, false);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (fw::ScreenCount() < 2) {
        std::fprintf(stderr, "cut_bench needs a secondary screen\n");
        return 1;
    }
    QTemporaryDir files;
    if (!files.isValid()) {
        std::fprintf(stderr, "cut_bench cannot make a temporary folder\n");
        return 1;
    }

    openPadsAsAtStartUp();

    Globals::LogoFile = ":graphics:logo.jpg";
    Globals::StillFile = ":graphics:still.jpg";
    bool ok = run("logo and still files present");

    Globals::LogoFile = files.filePath(QStringLiteral("missing-logo.jpg")).toStdString();
    Globals::StillFile = files.filePath(QStringLiteral("missing-still.jpg")).toStdString();
    ok = run("logo and still files missing") && ok;
    return ok ? 0 : 1;
}
