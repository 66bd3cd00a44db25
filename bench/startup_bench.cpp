// Times Corvane's start-up as a presenter sees it: from starting the process
// to the pad's first paint on the screen. Runs against the display in DISPLAY
// (the test X server) and reports the median of several starts, with the
// picture files in the page cache (warm) and dropped from it (cold; needs root).
//
//   startup_bench [runs]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Where the small pad's body stands on a first run: the bottom-right corner of
// the main screen, in the preview's bezel.
QPoint padProbe(const QScreen& screen)
{
    const QRect g = screen.geometry();
    return {g.right() - 184 + 40, g.bottom() - 300 + 40};
}

QRgb pixelAt(QScreen& screen, QPoint global)
{
    const QPoint local = global - screen.geometry().topLeft();
    return screen.grabWindow(0, local.x(), local.y(), 1, 1).toImage().pixel(0, 0);
}

bool dropPageCache()
{
    std::ofstream drop("/proc/sys/vm/drop_caches");
    if (!drop)
        return false;
    drop << "3\n";
    return static_cast<bool>(drop);
}

// One start: milliseconds until the probe pixel changes, or -1 on a timeout.
double timeOneStart(const QString& program, QScreen& screen)
{
    QTemporaryDir config;
    const QPoint probe = padProbe(screen);
    const QRgb before = pixelAt(screen, probe);

    QProcess corvane;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    corvane.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    corvane.start(program, {});
    double elapsed = -1;
    while (clock.elapsed() < 20000) {
        if (pixelAt(screen, probe) != before) {
            elapsed = clock.nsecsElapsed() / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    corvane.terminate();
    corvane.waitForFinished(10000);
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/corvane");
    QScreen* screen = QGuiApplication::primaryScreen();

    std::vector<double> warm;
    std::vector<double> cold;
    bool coldPossible = true;
    for (int i = 0; i < runs; ++i) {
        warm.push_back(timeOneStart(program, *screen));
        if (coldPossible && (coldPossible = dropPageCache()))
            cold.push_back(timeOneStart(program, *screen));
    }
    std::printf("start to first pad paint, warm cache: median %.1f ms over %d starts\n", median(warm), runs);
    if (coldPossible)
        std::printf("start to first pad paint, cold cache: median %.1f ms over %d starts\n", median(cold), runs);
    else
        std::printf("cold cache: not measured (dropping the page cache needs root)\n");
    return 0;
}
