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

// The small pad stands in the bottom-right corner of the main screen, 184x300
// in 16:9; its Logo and Still buttons, and the probe on the Logo button,
// which shows once the pad's artwork and controls are painted.
QPoint padPoint(const QScreen& screen, QPoint local)
{
    const QRect g = screen.geometry();
    return {g.right() + 1 - 184 + local.x(), g.bottom() + 1 - 300 + local.y()};
}
const QPoint logoButton(109, 205);
const QPoint stillButton(109, 243);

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

// The preferences file: 16:9, the small pad in the bottom-right corner of
// the main screen (as on a first run), these logo and still files.
QByteArray prefsFor(const QScreen& screen, const QString& logo, const QString& still)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const QPoint corner = padPoint(screen, {0, 0});
    for (qint16 value : {qint16(corner.x()), qint16(corner.y()), qint16(0), qint16(1), qint16(0), qint16(0),
                         qint16(1), qint16(0)})
        out << value;
    for (const QByteArray& text : {QFile::encodeName(logo), QFile::encodeName(still), QByteArray("Logo"),
                                   QByteArray("Still")}) {
        out << quint8(text.size());
        out.writeRawData(text.constData(), int(text.size()));
    }
    return bytes;
}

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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--huge") == 0)
            huge = true;
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const QString folder = QCoreApplication::applicationDirPath();
    const QString corvane = folder + QStringLiteral("/corvane");
    const QString bare = folder + QStringLiteral("/corvane_bare_window");
    QScreen& screen = *QGuiApplication::primaryScreen();
    const QPoint probe = padPoint(screen, logoButton);
    const QPoint outputCentre = QGuiApplication::screens().size() > 1
                                    ? QGuiApplication::screens().at(1)->geometry().center()
                                    : screen.geometry().center();

    QByteArray prefs;
    if (huge)
        prefs = prefsFor(screen, hugeJpeg("logo", hugeLogoColour), hugeJpeg("still", hugeStillColour));

    const QRgb background = pixelAt(probe);
    QRgb padColour;
    {
        Start calibration(corvane, prefs);
        padColour = settledColour(probe, background, calibration.clock);
    }

    std::vector<double> corvaneMs, bareMs, ratios, logoMs, stillMs, peakMb;
    for (int i = 0; i < runs; ++i) {
        double bareTime;
        {
            Start start(bare, {});
            bareTime = waitForColour(probe, qRgb(0x80, 0x80, 0x80), start.clock);
        }
        Start start(corvane, prefs);
        const double corvaneTime = waitForColour(probe, padColour, start.clock);
        corvaneMs.push_back(corvaneTime);
        bareMs.push_back(bareTime);
        ratios.push_back(corvaneTime / bareTime);
        if (!huge)
            continue;
        QElapsedTimer pressClock;
        pressClock.start();
        press(padPoint(screen, logoButton));
        logoMs.push_back(waitForColour(outputCentre, hugeLogoColour, pressClock));
        pressClock.restart();
        press(padPoint(screen, stillButton));
        stillMs.push_back(waitForColour(outputCentre, hugeStillColour, pressClock));
        peakMb.push_back(start.peakMegabytes());
    }

    std::printf("start to the pad's settled first paint%s:\n", huge ? ", 16320x12240 JPEG as logo and still" : "");
    report("corvane", corvaneMs, "ms");
    report("bare Qt Widgets window", bareMs, "ms");
    report("ratio corvane / bare, per run", ratios, "x");
    if (huge) {
        report("Logo pressed to logo on screen 1", logoMs, "ms");
        report("Still pressed to still on screen 1", stillMs, "ms");
        report("peak resident memory", peakMb, "MB");
    }
    return 0;
}
