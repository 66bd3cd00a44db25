// The real program, quit every way a presenter's session ends it: SIGTERM
// (logout, shutdown), SIGHUP (the terminal that started it closed) and the X
// server going away. Each run happens on an X server of its own, which the
// test may stop. A change made with real clicks on the pads is in the
// settings file afterwards, whether the program was idle, in the middle of a
// fade or showing its preferences window.

#include "prefs_bytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sys/prctl.h>

namespace {

constexpr int kDeadlineMs = 20000;

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kDeadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// An X server of the test's own (scripts/test-display: two monitors, the
// main one 1280x800), with what runs on it.
class PrivateDisplay {
public:
    bool start()
    {
        m_name = script(QStringLiteral("start")).value_or(QString());
        return m_name.startsWith(QLatin1Char(':'));
    }
    bool stop() { return script(QStringLiteral("stop")).has_value(); }
    ~PrivateDisplay()
    {
        if (!m_name.isEmpty())
            stop();
    }

    const QString& name() const { return m_name; }

    // Runs a program against this display; its standard output, trimmed,
    // or nothing when it fails.
    std::optional<QString> run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        if (!process.waitForFinished(kDeadlineMs) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        return env;
    }

    // Whether some client owns the selection, as a compositing manager owns
    // _NET_WM_CM_S0 once it works.
    bool selectionOwned(const char* selection) const
    {
        const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
            xcb_connect(m_name.toLocal8Bit().constData(), nullptr), &xcb_disconnect);
        if (xcb_connection_has_error(connection.get()))
            return false;
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection.get(),
                                  xcb_intern_atom(connection.get(), 0, std::uint16_t(std::strlen(selection)), selection),
                                  nullptr),
            &std::free);
        if (!atom)
            return false;
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(connection.get(), xcb_get_selection_owner(connection.get(), atom->atom),
                                          nullptr),
            &std::free);
        return owner && owner->owner != XCB_WINDOW_NONE;
    }

private:
    std::optional<QString> script(const QString& command)
    {
        QProcess process;
        process.start(QStringLiteral(CORVANE_SOURCE_DIR "/scripts/test-display"), {command, m_state.path()});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            ADD_FAILURE() << "test-display " << command.toStdString() << ": "
                          << process.readAllStandardError().toStdString();
            return std::nullopt;
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir m_state;
    QString m_name;
};

enum class Way { Sigterm, Sighup, XServerStopped };
enum class State { Idle, MidFade, PreferencesOpen };

struct QuitCase {
    Way way;
    State state;
};

std::string caseName(const testing::TestParamInfo<QuitCase>& info)
{
    const char* way = info.param.way == Way::Sigterm ? "Sigterm" : info.param.way == Way::Sighup ? "Sighup"
                                                                                                 : "XServerStopped";
    const char* state = info.param.state == State::Idle      ? "Idle"
                        : info.param.state == State::MidFade ? "MidFade"
                                                             : "PreferencesOpen";
    return std::string(way) + state;
}

// Speed 10: each fade takes two seconds, long enough to catch one half-way
// on a loaded machine.
constexpr int kSpeed = 10;

// The small pad in 16:9 (184x300) in the main screen's bottom-right corner,
// the default pictures beside the program.
Bytes storedRecord(int padSize)
{
    return record(1096, 500, 20, padSize, 1, kSpeed, ":graphics:logo.jpg", ":graphics:still.jpg", "Logo", "Still");
}

// Controls, in the 16:9 pads' own coordinates, at the middle of each.
constexpr QPoint kSmallPadSizeButton{153, 144};
constexpr QPoint kLargePadPrefsButton{309, 209};
constexpr QPoint kLargePadLogoButton{259, 293};
constexpr QPoint kLargePadLogoLight{226, 293};
constexpr QSize kSmallPad{184, 300};
constexpr QSize kLargePad{334, 388};
// The output windows cover the second monitor.
constexpr QSize kOutputScreen{1920, 1080};

class QuitWaysTest : public testing::TestWithParam<QuitCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        prefs = config.filePath(QStringLiteral("Corvane Prefs"));
        QFile file(prefs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes bytes = storedRecord(1);
        ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
        file.close();
        ASSERT_TRUE(display.start());
    }

    void TearDown() override
    {
        for (QProcess* process : {&corvane, &compositor}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    void startCompositor()
    {
        compositor.setProcessEnvironment(display.environment());
        compositor.setStandardOutputFile(QProcess::nullDevice());
        compositor.setStandardErrorFile(QProcess::nullDevice());
        compositor.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        compositor.start(QStringLiteral("xcompmgr"), {});
        ASSERT_TRUE(compositor.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return display.selectionOwned("_NET_WM_CM_S0"); }));
    }

    void startCorvane(bool hangupIgnored = false)
    {
        QProcessEnvironment env = display.environment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // Under the sanitizers, libdbus (loaded by Qt) keeps a buffer to the end.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        corvane.setProcessEnvironment(env);
        // As nohup starts it.
        corvane.setChildProcessModifier([hangupIgnored] {
            if (hangupIgnored)
                std::signal(SIGHUP, SIG_IGN);
        });
        corvane.start(QStringLiteral(CORVANE_STAGE_DIR "/bin/corvane"), {});
        ASSERT_TRUE(corvane.waitForStarted());
    }

    QStringList visibleWindows() const
    {
        return display
            .run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(corvane.processId())})
            .value_or(QString())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QSize sizeOf(const QString& window) const
    {
        const QString shell =
            display.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
                .value_or(QString());
        QSize size;
        for (const QString& line : shell.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("WIDTH=")))
                size.setWidth(line.mid(6).toInt());
            if (line.startsWith(QStringLiteral("HEIGHT=")))
                size.setHeight(line.mid(7).toInt());
        }
        return size;
    }

    QString nameOf(const QString& window) const
    {
        return display.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).value_or(QString());
    }

    // A visible window of the program that `isIt` picks out, once there is
    // one. Others may show meanwhile, such as a button's tooltip.
    QString waitForWindow(const std::function<bool(const QString&)>& isIt) const
    {
        QString found;
        waitUntil([&] {
            for (const QString& window : visibleWindows()) {
                if (isIt(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    QString waitForWindowOfSize(QSize size) const
    {
        return waitForWindow([&](const QString& window) { return sizeOf(window) == size; });
    }

    // A person's click at `at` in the window's own coordinates.
    bool click(const QString& window, QPoint at) const
    {
        return display
            .run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                                             QStringLiteral("1")})
            .has_value();
    }

    // The window's opacity from 0 to 1, as the compositor reads it: 1 when
    // the window sets none; nothing when it cannot be read.
    std::optional<double> opacityOf(const QString& window) const
    {
        const std::optional<QString> property =
            display.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_OPACITY")});
        if (!property)
            return std::nullopt;
        const int equals = property->indexOf(QLatin1Char('='));
        return equals < 0 ? 1.0 : property->mid(equals + 1).trimmed().toDouble() / 4294967295.0;
    }

    // The colour of the window's pixel at `at`, in its own coordinates, as
    // "#RRGGBB"; empty when it cannot be read.
    QString colourAt(const QString& window, QPoint at) const
    {
        const QString pixel =
            display
                .run(QStringLiteral("import"),
                     {QStringLiteral("-window"), window, QStringLiteral("-crop"),
                      QStringLiteral("1x1+%1+%2").arg(at.x()).arg(at.y()), QStringLiteral("-depth"), QStringLiteral("8"),
                      QStringLiteral("txt:-")})
                .value_or(QString());
        // A header line, then "0,0: (r,g,b,a)  #RRGGBBAA  srgba(...)".
        const int hash = pixel.indexOf(QStringLiteral(" #"));
        return hash < 0 ? QString() : pixel.mid(hash + 1, 7);
    }

    bool opacityBetween(const QString& window, double low, double high) const
    {
        const std::optional<double> opacity = opacityOf(window);
        return opacity && *opacity >= low && *opacity <= high;
    }

    // Brings the program into `state` with the large pad in use: in the
    // middle of a fade, or with Preferences open.
    void enter(State state, const QString& largePad)
    {
        if (state == State::MidFade) {
            ASSERT_NO_FATAL_FAILURE(catchMidFade(largePad));
        } else if (state == State::PreferencesOpen) {
            ASSERT_TRUE(click(largePad, kLargePadPrefsButton));
            EXPECT_FALSE(
                waitForWindow([&](const QString& window) { return nameOf(window) == "Corvane Preferences"; }).isEmpty())
                << "the preferences window shows";
        }
    }

    // Shows the logo, then presses Logo again and catches the fade out back
    // to live, which waits in a loop of its own.
    void catchMidFade(const QString& largePad)
    {
        ASSERT_TRUE(click(largePad, kLargePadLogoButton));
        const QString output = waitForWindowOfSize(kOutputScreen);
        ASSERT_FALSE(output.isEmpty()) << "the logo shows";
        ASSERT_TRUE(waitUntil([&] { return opacityBetween(output, 1.0, 1.0); })) << "its fade in ends";
        ASSERT_TRUE(click(largePad, kLargePadLogoButton));
        // The light stays yellow until the fade out ends.
        ASSERT_TRUE(waitUntil([&] { return colourAt(largePad, kLargePadLogoLight) == "#C8C800"; }))
            << "caught during its fade out";
    }

    void signalCorvane(int signal)
    {
        ASSERT_EQ(::kill(pid_t(corvane.processId()), signal), 0);
        ASSERT_TRUE(corvane.waitForFinished(kDeadlineMs));
        EXPECT_EQ(corvane.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(corvane.exitCode(), 0);
    }

    Bytes storedBytes() const
    {
        QFile file(prefs);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : Bytes();
    }

    QTemporaryDir config;
    QString prefs;
    PrivateDisplay display;
    QProcess compositor;
    QProcess corvane;
};

TEST_P(QuitWaysTest, AChangeMadeOnThePadsIsInTheFileAfterwards)
{
    const QuitCase c = GetParam();
    if (c.state == State::MidFade) {
        ASSERT_NO_FATAL_FAILURE(startCompositor());
    }
    ASSERT_NO_FATAL_FAILURE(startCorvane());
    const QString smallPad = waitForWindowOfSize(kSmallPad);
    ASSERT_FALSE(smallPad.isEmpty()) << corvane.readAllStandardError().toStdString();

    // The switch to the large pad: the change the file must keep.
    ASSERT_TRUE(click(smallPad, kSmallPadSizeButton));
    const QString largePad = waitForWindowOfSize(kLargePad);
    ASSERT_FALSE(largePad.isEmpty()) << "the large pad shows";
    ASSERT_NO_FATAL_FAILURE(enter(c.state, largePad));
    ASSERT_EQ(storedBytes(), storedRecord(1)) << "nothing is written before the quit";

    switch (c.way) {
    case Way::Sigterm: signalCorvane(SIGTERM); break;
    case Way::Sighup: signalCorvane(SIGHUP); break;
    case Way::XServerStopped:
        ASSERT_TRUE(display.stop());
        ASSERT_TRUE(corvane.waitForFinished(kDeadlineMs));
        EXPECT_EQ(corvane.exitStatus(), QProcess::NormalExit) << "ends, without a crash";
        break;
    }

    const QByteArray errors = corvane.readAllStandardError();
    EXPECT_FALSE(errors.contains("Sanitizer") || errors.contains("runtime error")) << errors.toStdString();
    EXPECT_EQ(storedBytes(), storedRecord(2));
    EXPECT_EQ(QDir(config.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Corvane Prefs")})
        << "no temporary file stays";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuitWaysTest,
    testing::Values(QuitCase{Way::Sigterm, State::Idle}, QuitCase{Way::Sigterm, State::MidFade},
                    QuitCase{Way::Sigterm, State::PreferencesOpen}, QuitCase{Way::Sighup, State::Idle},
                    QuitCase{Way::Sighup, State::MidFade}, QuitCase{Way::Sighup, State::PreferencesOpen},
                    QuitCase{Way::XServerStopped, State::Idle}, QuitCase{Way::XServerStopped, State::MidFade},
                    QuitCase{Way::XServerStopped, State::PreferencesOpen}),
    caseName);

// Started through nohup, the program outlives the terminal: SIGHUP stays
// ignored, and a later SIGTERM still saves.
TEST_F(QuitWaysTest, UnderNohupASighupLeavesItRunning)
{
    ASSERT_NO_FATAL_FAILURE(startCorvane(true));
    const QString smallPad = waitForWindowOfSize(kSmallPad);
    ASSERT_FALSE(smallPad.isEmpty());

    ASSERT_EQ(::kill(pid_t(corvane.processId()), SIGHUP), 0);
    ASSERT_TRUE(click(smallPad, kSmallPadSizeButton));
    EXPECT_FALSE(waitForWindowOfSize(kLargePad).isEmpty()) << "still takes the presenter's clicks";
    EXPECT_EQ(corvane.state(), QProcess::Running);

    signalCorvane(SIGTERM);
    EXPECT_EQ(storedBytes(), storedRecord(2));
}

}  // namespace
