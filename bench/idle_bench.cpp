// CPU and resident memory of the running program when nothing happens, with
// the preview on and with it off, over 30 s each. The program is the real
// one (the same start-up as corvane's main) in a child process of its own.
// Runs against the display in DISPLAY (the test X server, both monitors on).
//
//   corvane_idle_bench [rounds] [--busy] [--against OTHER_IDLE_BENCH]
//
// Each round runs preview on, then off; with --against, another build's idle
// bench (an older program) runs the same in each round, so both are measured
// under the same load.
//
// --busy measures the preview on while a stand-in for a video repaints at
// 30 fps: nothing (quiet), the whole of screen 1, or 400x300 on the main
// screen only. Beside the program's CPU it gives the X server's extra CPU:
// the server's CPU while the program runs less its CPU with the same painter
// and no program. The floor runs beside it under the video on screen 1: a
// child that only has the server scale screen 1 and reads the small picture,
// 30 times a second.

#include "Startup.h"
#include "process_status.h"
#include "render_floor.h"
#include "screen_painter.h"
#include "xserver_cpu.h"
#include "framework/Application.h"
#include "framework/Window.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int settleMs = 2000;
constexpr int measureMs = 30000;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMegabytes() { return statusMegabytes(QStringLiteral("self"), "VmRSS"); }

// From `settleMs` on, measures this process for `measureMs`, then prints
// "cpu% rssMB" and ends it.
void measureThenExit()
{
    QTimer::singleShot(settleMs, [] {
        auto* clock = new QElapsedTimer;
        clock->start();
        const double cpuAtStart = cpuSeconds();
        auto* largest = new double(0);
        auto* sampler = new QTimer;
        QObject::connect(sampler, &QTimer::timeout, [largest] { *largest = std::max(*largest, residentMegabytes()); });
        sampler->start(1000);
        QTimer::singleShot(measureMs, [clock, cpuAtStart, largest] {
            const double cpu = (cpuSeconds() - cpuAtStart) / (clock->nsecsElapsed() / 1e9) * 100;
            std::printf("%.3f %.1f\n", cpu, std::max(*largest, residentMegabytes()));
            std::fflush(stdout);
            std::_Exit(0);
        });
    });
}

// The program with its preview on or off; prints "cpu% rssMB" after 30 s.
int runChild(int argc, char** argv, bool previewOn)
{
    return fw::run(argc, argv, [previewOn] {
        Startup();
        if (!previewOn) {
            // Off from the pads' first moment, so no frame was ever taken.
            auto* stopper = new QTimer;
            QObject::connect(stopper, &QTimer::timeout, [stopper] {
                if (!fw::isOpen<Pad>() || !fw::isOpen<BigPad>())
                    return;
                fw::instance<Pad>()->Timer1->setMode(0);
                fw::instance<BigPad>()->Timer1->setMode(0);
                stopper->stop();
            });
            stopper->start(0);
        }
        measureThenExit();
    });
}

// The floor in place of the program: a small picture of screen 1 scaled by
// the server and read, every 33 ms; prints "cpu% rssMB" after 30 s.
int runFloor(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    RenderFloor floor(c, paintedArea("screen1"), QSize(171, 96));
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { floor.tick(); });
    tick.start(33);
    measureThenExit();
    return app.exec();
}

struct Sample {
    double cpu = -1;
    double rss = -1;
    // The X server's CPU over the program's measure, % of a core.
    double serverCpu = -1;
};

// What repaints during a measure, as the painter's argument names it.
enum class Load { Quiet, ScreenOne, MainScreen };
const char* const loadNames[] = {"quiet", "screen1", "main"};

class Painter {
public:
    explicit Painter(Load load)
    {
        if (load == Load::Quiet)
            return;
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--paint"), QString::fromLatin1(loadNames[int(load)])});
        m_process.waitForStarted();
        QThread::msleep(1000);  // mapped and painting
    }
    ~Painter()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// `program` started with `arguments` under `load`; with no program, the X
// server alone under that load for as long as a program's measure lasts.
Sample runOnce(const QString& program, const QStringList& arguments, Load load = Load::Quiet)
{
    const int server = xServerPid();
    Painter painter(load);
    Sample sample;
    QElapsedTimer clock;
    if (program.isEmpty()) {
        const double before = processCpuSeconds(server);
        clock.start();
        QThread::msleep(measureMs);
        sample.serverCpu = (processCpuSeconds(server) - before) / (clock.nsecsElapsed() / 1e9) * 100;
        return sample;
    }
    QTemporaryDir config;
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    child.setProcessEnvironment(env);
    child.start(program, arguments);
    // The server's share is read over the child's measure, its start-up left out.
    QThread::msleep(settleMs + 500);
    const double before = processCpuSeconds(server);
    clock.start();
    if (!child.waitForFinished(measureMs + 30000))
        child.kill();
    sample.serverCpu = (processCpuSeconds(server) - before) / (clock.nsecsElapsed() / 1e9) * 100;
    std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &sample.cpu, &sample.rss);
    return sample;
}

const QStringList previewOnArguments{QStringLiteral("--child"), QStringLiteral("on")};

struct Series {
    std::string name;
    QString program;
    std::vector<double> cpuOn, cpuOff, rssOn, rssOff;
    // --busy: the program's CPU and the X server's extra CPU under each load.
    std::vector<double> busyCpu[3], busyServer[3];
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

void report(const char* what, const std::vector<double>& values, const char* unit)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-22s median %7.2f %s  (spread %.2f-%.2f, %zu runs)\n", what, median(values), unit, *low, *high,
                values.size());
}

// Each round: the X server alone under each load, then each series under it.
void measureBusy(std::vector<Series>& series, int rounds)
{
    std::vector<double> serverAlone[3];
    std::vector<double> floorCpu, floorServer;
    for (int round = 0; round < rounds; ++round) {
        for (const Load load : {Load::Quiet, Load::ScreenOne, Load::MainScreen}) {
            const int l = int(load);
            serverAlone[l].push_back(runOnce({}, {}, load).serverCpu);
            if (load == Load::ScreenOne) {
                const Sample atFloor = runOnce(QCoreApplication::applicationFilePath(), {QStringLiteral("--floor")}, load);
                floorCpu.push_back(atFloor.cpu);
                floorServer.push_back(atFloor.serverCpu - serverAlone[l].back());
                std::fprintf(stderr, "round %d floor, screen1: %.2f%% + X server %.2f%%\n", round + 1, floorCpu.back(),
                             floorServer.back());
            }
            for (Series& s : series) {
                const Sample busy = runOnce(s.program, previewOnArguments, load);
                s.busyCpu[l].push_back(busy.cpu);
                s.busyServer[l].push_back(busy.serverCpu - serverAlone[l].back());
                std::fprintf(stderr, "round %d %s, %s: %.2f%% + X server %.2f%% (X alone %.2f%%)\n", round + 1,
                             s.name.c_str(), loadNames[l], busy.cpu, s.busyServer[l].back(), serverAlone[l].back());
            }
        }
    }
    const char* const what[] = {"quiet screens", "video on screen 1", "video on the main screen"};
    for (const Series& s : series) {
        std::printf("%s (%s), preview on, %d s each, program + X server's extra, %% of a core:\n", s.name.c_str(),
                    qPrintable(s.program), measureMs / 1000);
        for (int l = 0; l < 3; ++l)
            std::printf("  %-26s %6.2f + %6.2f = %6.2f\n", what[l], median(s.busyCpu[l]), median(s.busyServer[l]),
                        median(s.busyCpu[l]) + median(s.busyServer[l]));
    }
    std::printf("RENDER floor, video on screen 1: %.2f + %.2f = %.2f\n", median(floorCpu), median(floorServer),
                median(floorCpu) + median(floorServer));
    std::printf("X server alone: quiet %.2f%%, video on screen 1 %.2f%%, on the main screen %.2f%%\n",
                median(serverAlone[0]), median(serverAlone[1]), median(serverAlone[2]));
}

void measureIdle(std::vector<Series>& series, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        for (Series& s : series) {
            const Sample on = runOnce(s.program, previewOnArguments);
            const Sample off = runOnce(s.program, {QStringLiteral("--child"), QStringLiteral("off")});
            s.cpuOn.push_back(on.cpu);
            s.rssOn.push_back(on.rss);
            s.cpuOff.push_back(off.cpu);
            s.rssOff.push_back(off.rss);
            std::fprintf(stderr, "round %d %s: on %.2f%% %.1f MB, off %.2f%% %.1f MB\n", round + 1, s.name.c_str(),
                         on.cpu, on.rss, off.cpu, off.rss);
        }
    }
    for (const Series& s : series) {
        std::printf("%s (%s), %d s each:\n", s.name.c_str(), qPrintable(s.program), measureMs / 1000);
        report("CPU, preview on", s.cpuOn, "% of a core");
        report("CPU, preview off", s.cpuOff, "% of a core");
        report("resident, preview on", s.rssOn, "MB");
        report("resident, preview off", s.rssOff, "MB");
        std::printf("  preview adds %.2f%% of a core and %.1f MB\n", median(s.cpuOn) - median(s.cpuOff),
                    median(s.rssOn) - median(s.rssOff));
    }
    if (series.size() > 1)
        std::printf("CPU with the preview on, this build / against: %.3f\n",
                    median(series[0].cpuOn) / median(series[1].cpuOn));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, std::strcmp(argv[2], "on") == 0);
    if (argc > 1 && std::strcmp(argv[1], "--floor") == 0)
        return runFloor(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--paint") == 0)
        return runScreenPainter(argc, argv, argv[2]);

    QCoreApplication app(argc, argv);
    int rounds = 3;
    bool busy = false;
    std::vector<Series> series{{"this build", QCoreApplication::applicationFilePath(), {}, {}, {}, {}, {}, {}}};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
            series.push_back({"against", QString::fromLocal8Bit(argv[++i]), {}, {}, {}, {}, {}, {}});
        else if (std::strcmp(argv[i], "--busy") == 0)
            busy = true;
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    if (busy)
        measureBusy(series, rounds);
    else
        measureIdle(series, rounds);
    return 0;
}
