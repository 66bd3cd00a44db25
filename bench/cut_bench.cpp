// How long a cut takes to reach the audience, black-box: the program runs in
// its own process, this bench clicks the small pad's input buttons through
// the X server (XTEST, as xdotool does) and reads screen 1 until it shows the
// new picture. Transition speed 0, so every change is a cut. Run on the test
// X server (scripts/test-display) with both monitors on and no compositor.
//
//   corvane_cut_bench [--cycles N] [PROGRAM...]
//
// Each cycle presses Freeze (from live), then Logo, Still and Black in an
// order that turns from one cycle to the next (so each comes onto either
// output window), then the lit button again (back to live): N presses of each
// input, 60 by default. With several programs (an older build's corvane
// beside this one's), they take turns, ten cycles at a time, so both run
// under the same load. PROGRAM defaults to the corvane beside the bench.
//
// Screen 1 shows a window of the bench's own while live, many colours with a
// square in the middle whose colour the bench changes before each read while
// Freeze is pressed: the frozen picture shows the one colour that then stays. Logo and still are one-colour JPEGs.
// The aim: median at most 5 ms, worst at most 20 ms.

#include "pad_prefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int defaultCycles = 60;
constexpr int cyclesPerTurn = 10;
constexpr qint64 giveUpMs = 3000;
// A presenter's presses come no faster than this.
constexpr int pauseBetweenPressesMs = 150;

constexpr QRgb logoColour = 0xffd02020;
constexpr QRgb stillColour = 0xff2020d0;
constexpr QRgb blackColour = 0xff000000;

enum Input { Black = 0, Freeze = 1, Logo = 2, Still = 3, BackToLive = 4 };
const char* const inputNames[] = {"Black", "Freeze", "Logo", "Still", "back to live"};

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
           std::abs(qBlue(a) - qBlue(b)) < 24;
}

// The live picture's colours: never near black, the logo or the still.
QRgb liveColour(int step) { return qRgb(20, 100 + step % 120, 60); }

// The bench's own connection to the display: clicks, a window over screen 1
// that stands for its live desktop, and reads of the screen.
class Display {
public:
    Display()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_connection, &xtestExtension);
        m_ok = xtest && xtest->present;
    }
    ~Display() { xcb_disconnect(m_connection); }

    bool ok() const { return m_ok; }

    // Covers `area` with a window out of the window manager's hands, below
    // everything the program shows later: a picture of many colours, as a
    // desktop is, with a square of one colour in the middle.
    void coverWith(const QRect& area, QRgb colour)
    {
        const xcb_window_t cover = xcb_generate_id(m_connection);
        const std::uint32_t coverValues[] = {m_screen->black_pixel, 1};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, cover, m_screen->root, area.x(), area.y(),
                          area.width(), area.height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, coverValues);
        const xcb_gcontext_t gc = xcb_generate_id(m_connection);
        xcb_create_gc(m_connection, gc, cover, 0, nullptr);
        xcb_map_window(m_connection, cover);
        for (int row = 0; row < area.height(); row += 8) {
            for (int column = 0; column < area.width(); column += 256) {
                const std::uint32_t pixel = (std::uint32_t(row * 7 + column) * 2654435761u) & 0xffffff;
                xcb_change_gc(m_connection, gc, XCB_GC_FOREGROUND, &pixel);
                const xcb_rectangle_t band{std::int16_t(column), std::int16_t(row), 256, 8};
                xcb_poly_fill_rectangle(m_connection, cover, gc, 1, &band);
            }
        }
        xcb_free_gc(m_connection, gc);
        m_window = xcb_generate_id(m_connection);
        const std::uint32_t values[] = {colour & 0xffffff};
        const QPoint middle = area.center() - area.topLeft();
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, cover, middle.x() - 50, middle.y() - 50, 100,
                          100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
    }

    void paintCover(QRgb colour)
    {
        const std::uint32_t pixel = colour & 0xffffff;
        xcb_change_window_attributes(m_connection, m_window, XCB_CW_BACK_PIXEL, &pixel);
        xcb_clear_area(m_connection, 0, m_window, 0, 0, 0, 0);
    }

    // The colour of the small square at `centre`, or 1 (no colour) while it
    // is not all one colour.
    QRgb colourAt(QPoint centre)
    {
        constexpr int side = 4;
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root,
                                              centre.x() - side / 2, centre.y() - side / 2, side, side, ~0u),
                                nullptr),
            &std::free);
        if (!image || xcb_get_image_data_length(image.get()) < side * side * 4)
            return 1;
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
        for (int i = 1; i < side * side; ++i)
            if (pixels[i] != pixels[0])
                return 1;
        return 0xff000000 | pixels[0];
    }

    // A left click at `global`, as a person's click reaches the server.
    void click(QPoint global)
    {
        fakeInput(XCB_MOTION_NOTIFY, 0, global);
        fakeInput(XCB_BUTTON_PRESS, 1, global);
        fakeInput(XCB_BUTTON_RELEASE, 1, global);
        xcb_flush(m_connection);
    }

private:
    // XTEST's FakeInput, sent as it stands in the protocol: the xcb-xtest
    // library is not needed for one request.
    void fakeInput(std::uint8_t type, std::uint8_t detail, QPoint at)
    {
        struct {
            std::uint8_t majorOpcode;
            std::uint8_t minorOpcode;
            std::uint16_t length;
            std::uint8_t type;
            std::uint8_t detail;
            std::uint8_t pad0[2];
            std::uint32_t time;
            std::uint32_t root;
            std::uint8_t pad1[8];
            std::int16_t rootX;
            std::int16_t rootY;
            std::uint8_t pad2[7];
            std::uint8_t device;
        } request{};
        static_assert(sizeof request == 36);
        request.type = type;
        request.detail = detail;
        request.root = m_screen->root;
        request.rootX = std::int16_t(at.x());
        request.rootY = std::int16_t(at.y());
        iovec parts[4];
        parts[2].iov_base = &request;
        parts[2].iov_len = sizeof request;
        parts[3].iov_base = nullptr;
        parts[3].iov_len = 0;
        const xcb_protocol_request_t info{2, &xtestExtension, 2, 1};
        xcb_send_request(m_connection, 0, parts + 2, &info);
    }

    static inline xcb_extension_t xtestExtension{"XTEST", 0};
    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    bool m_ok = false;
};

// A full-screen photo of one colour, as the logo or the still.
QString solidJpeg(const QDir& folder, const char* name, QRgb colour)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.filePath(QLatin1String(name) + QStringLiteral(".jpg"));
    image.save(path, "JPEG", 95);
    return path;
}

struct Screens {
    QRect main;
    QRect output;
};

// One program under test, running from start() to the end of the object.
class Program {
public:
    Program(QString path, const Screens& screens, const QDir& files)
        : m_path(std::move(path)), m_screens(screens), m_files(files.path())
    {
    }
    ~Program() { stop(); }

    const QString& path() const { return m_path; }
    std::map<int, std::vector<double>>& times() { return m_times; }

    bool start(Display& display)
    {
        m_config = std::make_unique<QTemporaryDir>();
        QFile prefs(m_config->path() + QStringLiteral("/Corvane Prefs"));
        if (!prefs.open(QIODevice::WriteOnly))
            return false;
        prefs.write(prefsFor(m_screens.main, m_files.filePath(QStringLiteral("logo.jpg")),
                             m_files.filePath(QStringLiteral("still.jpg"))));
        prefs.close();
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config->path());
        m_process.setProcessEnvironment(env);
        m_process.start(m_path, {});
        if (!m_process.waitForStarted())
            return false;
        // The pad is up once its Black button shows and has stayed for a while.
        const QPoint button = padPoint(m_screens.main, inputButtons[Black]);
        const QRgb before = display.colourAt(button);
        QElapsedTimer clock;
        clock.start();
        while (display.colourAt(button) == before) {
            if (clock.elapsed() > 20000)
                return false;
            QThread::msleep(10);
        }
        QThread::msleep(1500);
        return true;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    // Presses one input's button and times it; false when screen 1 never
    // showed what it should.
    bool press(Display& display, Input input, int buttonOf, int step, bool record)
    {
        const QPoint centre = m_screens.output.center();
        const QRgb live = liveColour(step);
        display.paintCover(live);
        QElapsedTimer clock;
        clock.start();
        display.click(padPoint(m_screens.main, inputButtons[buttonOf]));
        int frame = step;
        while (clock.elapsed() < giveUpMs) {
            QRgb expected = 0;
            switch (input) {
            case Black: expected = blackColour; break;
            case Logo: expected = logoColour; break;
            case Still: expected = stillColour; break;
            case BackToLive: expected = live; break;
            case Freeze:
                // Live follows the bench's window, which changes before
                // each read; a freeze keeps one of its earlier colours.
                display.paintCover(liveColour(++frame));
                break;
            }
            const QRgb seen = display.colourAt(centre);
            const bool shown = input == Freeze ? seen != 1 && seen != liveColour(frame) : near(seen, expected);
            if (shown) {
                if (record)
                    m_times[input].push_back(double(clock.nsecsElapsed()) / 1e6);
                QThread::msleep(pauseBetweenPressesMs);
                return true;
            }
        }
        std::fprintf(stderr, "%s: %s never showed on screen 1\n", qPrintable(m_path), inputNames[input]);
        return false;
    }

    // One cycle: Freeze from live, the three pictures in the turn's order,
    // then back to live.
    bool cycle(Display& display, int number, bool record)
    {
        const Input pictures[3] = {Logo, Still, Black};
        const int step = number * 8;
        if (!press(display, Freeze, Freeze, step, record))
            return false;
        Input last = Freeze;
        for (int i = 0; i < 3; ++i) {
            last = pictures[(i + number) % 3];
            if (!press(display, last, last, step + 1 + i, record))
                return false;
        }
        return press(display, BackToLive, last, step + 4, record);
    }

private:
    QString m_path;
    Screens m_screens;
    QDir m_files;
    std::unique_ptr<QTemporaryDir> m_config;
    QProcess m_process;
    std::map<int, std::vector<double>> m_times;
};

void report(Program& program)
{
    std::printf("%s\n", qPrintable(program.path()));
    for (auto& [input, times] : program.times()) {
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        std::printf("  %-14s median %6.2f ms   worst %6.2f ms   (%zu presses)\n", inputNames[input], median,
                    times.back(), n);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int cycles = defaultCycles;
    QStringList programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cycles") == 0 && i + 1 < argc)
            cycles = std::max(1, std::atoi(argv[++i]));
        else
            programs << QString::fromLocal8Bit(argv[i]);
    }
    if (programs.isEmpty())
        programs << QCoreApplication::applicationDirPath() + QStringLiteral("/corvane");

    Display display;
    if (!display.ok()) {
        std::fprintf(stderr, "cut_bench needs a display with the XTEST extension\n");
        return 1;
    }
    // The test server's monitors (scripts/test-display).
    const Screens screens{{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
    QTemporaryDir files;
    if (!files.isValid())
        return 1;
    solidJpeg(QDir(files.path()), "logo", logoColour);
    solidJpeg(QDir(files.path()), "still", stillColour);
    display.coverWith(screens.output, liveColour(0));

    std::vector<std::unique_ptr<Program>> runs;
    for (const QString& path : programs)
        runs.push_back(std::make_unique<Program>(path, screens, QDir(files.path())));
    for (int done = 0; done < cycles; done += cyclesPerTurn) {
        for (auto& program : runs) {
            if (!program->start(display))
                return 1;
            // The first cycle of each turn only warms the program up.
            for (int i = 0; i <= std::min(cyclesPerTurn, cycles - done); ++i) {
                if (!program->cycle(display, done + i, i > 0))
                    return 1;
            }
            program->stop();
        }
    }
    std::printf("cut (speed 0), click to screen 1, %d presses of each input:\n", cycles);
    for (auto& program : runs)
        report(*program);
    return 0;
}
