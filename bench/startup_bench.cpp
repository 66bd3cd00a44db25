// Times Corvane's start-up as a presenter sees it: from starting the process
// to the pad's settled first paint on the screen, against a bare Qt Widgets
// window (corvane_bare_window) of the pad's size and place, started the same
// way in the same run. Runs against the display in DISPLAY (the test X
// server, both monitors on).
//
//   startup_bench [runs]          first run, with the default logo and still
//   startup_bench --huge [runs]   a 16320x12240 JPEG as logo and still: the
//                                 start-up, then Logo and Still pressed, and
//                                 the program's peak resident memory
//   --against PROGRAM             another build's corvane (an older one),
//                                 started in each run beside this build's

#include "pad_prefs.h"
#include "process_status.h"

#include "big_pictures/big_pictures.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr QRgb hugeLogoColour = 0xffd02020;
constexpr QRgb hugeStillColour = 0xff2020d0;

// The probe on the Logo button shows once the pad's artwork and controls are
// painted.
const QPoint logoButton = inputButtons[2];
const QPoint stillButton = inputButtons[3];

QRgb pixelAt(QPoint global)
{
    QScreen* screen = QGuiApplication::screenAt(global);
    const QPoint local = global - screen->geometry().topLeft();
    return screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage().pixel(0, 0);
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
           std::abs(qBlue(a) - qBlue(b)) < 24;
}

// Waits until the pixel shows `colour`; milliseconds since `clock` started,
// or -1 after 20 s.
double waitForColour(QPoint global, QRgb colour, const QElapsedTimer& clock)
{
    const qint64 deadline = clock.elapsed() + 20000;
    while (clock.elapsed() < deadline) {
        if (near(pixelAt(global), colour))
            return clock.nsecsElapsed() / 1e6;
        QThread::usleep(300);
    }
    return -1;
}

// The colour the probe settles at: the pixel once it has not changed for 1 s.
QRgb settledColour(QPoint probe, const QRgb before, const QElapsedTimer& clock)
{
    QRgb last = before;
    qint64 since = clock.elapsed();
    while (clock.elapsed() < 20000) {
        const QRgb now = pixelAt(probe);
        if (now != last) {
            last = now;
            since = clock.elapsed();
        } else if (last != before && clock.elapsed() - since > 1000) {
            break;
        }
        QThread::usleep(1000);
    }
    return last;
}

struct Start {
    QProcess process;
    QTemporaryDir config;
    QElapsedTimer clock;

    Start(const QString& program, const QByteArray& prefs)
    {
        if (!prefs.isEmpty()) {
            QFile file(config.path() + QStringLiteral("/Corvane Prefs"));
            if (file.open(QIODevice::WriteOnly))
                file.write(prefs);
        }
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        process.setProcessEnvironment(env);
        clock.start();
        process.start(program, {});
    }
    ~Start()
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
    }

    double peakMegabytes() { return statusMegabytes(QString::number(process.processId()), "VmHWM"); }
};

// A 16320x12240 (200-megapixel) photo-like JPEG of one main colour, as a
// phone takes, made once and kept in the temporary folder.
QString hugeJpeg(const char* name, QRgb colour)
{
    const QString path = QDir::tempPath() + QStringLiteral("/corvane-bench-200mp-") + QLatin1String(name) +
                         QStringLiteral(".jpg");
    if (!QFile::exists(path))
        testpictures::writeSolidJpeg(QFile::encodeName(path).toStdString(), QSize(16320, 12240), colour, 12);
    return path;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

void report(const char* what, const std::vector<double>& values, const char* unit)
{
    if (values.empty())
        return;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-34s median %7.1f %s  (spread %.1f-%.1f, %zu runs)\n", what, median(values), unit, *low,
                *high, values.size());
}

// A build of the program and what was measured of it.
struct Program {
    explicit Program(QString program) : path(std::move(program)) {}

    QString path;
    QRgb padColour = 0;
    std::vector<double> startMs, ratios, logoMs, stillMs, peakMb;
};

void press(QPoint global)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    bool huge = false;
    int runs = 9;
    const QString folder = QCoreApplication::applicationDirPath();
    std::vector<Program> programs{Program(folder + QStringLiteral("/corvane"))};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--huge") == 0)
            huge = true;
        else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
            programs.emplace_back(QString::fromLocal8Bit(argv[++i]));
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const QString bare = folder + QStringLiteral("/corvane_bare_window");
    QScreen& screen = *QGuiApplication::primaryScreen();
    const QPoint probe = padPoint(screen.geometry(), logoButton);
    const QPoint outputCentre = QGuiApplication::screens().size() > 1
                                    ? QGuiApplication::screens().at(1)->geometry().center()
                                    : screen.geometry().center();

    QByteArray prefs;
    if (huge)
        prefs = prefsFor(screen.geometry(), hugeJpeg("logo", hugeLogoColour), hugeJpeg("still", hugeStillColour));

    const QRgb background = pixelAt(probe);
    for (Program& program : programs) {
        Start calibration(program.path, prefs);
        program.padColour = settledColour(probe, background, calibration.clock);
    }

    std::vector<double> bareMs;
    for (int i = 0; i < runs; ++i) {
        double bareTime;
        {
            Start start(bare, {});
            bareTime = waitForColour(probe, qRgb(0x80, 0x80, 0x80), start.clock);
        }
        bareMs.push_back(bareTime);
        for (Program& program : programs) {
            Start start(program.path, prefs);
            const double corvaneTime = waitForColour(probe, program.padColour, start.clock);
            program.startMs.push_back(corvaneTime);
            program.ratios.push_back(corvaneTime / bareTime);
            if (!huge)
                continue;
            QElapsedTimer pressClock;
            pressClock.start();
            press(padPoint(screen.geometry(), logoButton));
            program.logoMs.push_back(waitForColour(outputCentre, hugeLogoColour, pressClock));
            pressClock.restart();
            press(padPoint(screen.geometry(), stillButton));
            program.stillMs.push_back(waitForColour(outputCentre, hugeStillColour, pressClock));
            program.peakMb.push_back(start.peakMegabytes());
        }
    }

    std::printf("start to the pad's settled first paint%s:\n", huge ? ", 16320x12240 JPEG as logo and still" : "");
    report("bare Qt Widgets window", bareMs, "ms");
    for (const Program& program : programs) {
        std::printf("%s\n", qPrintable(program.path));
        report("corvane", program.startMs, "ms");
        report("ratio corvane / bare, per run", program.ratios, "x");
        if (huge) {
            report("Logo pressed to logo on screen 1", program.logoMs, "ms");
            report("Still pressed to still on screen 1", program.stillMs, "ms");
            report("peak resident memory", program.peakMb, "MB");
        }
    }
    return 0;
}
