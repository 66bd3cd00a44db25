#include "Application.h"

#include "DetachedWork.h"
#include "Dispatch.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fw {
namespace {

Application* g_application = nullptr;
bool g_opened = false;
bool g_closed = false;
bool g_closeFinished = false;
std::thread::id g_loopThread;
int g_signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t g_terminationSignal = 0;

void onTerminationSignal(int)
{
    const int savedErrno = errno;
    g_terminationSignal = 1;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[0], &byte, 1);
    errno = savedErrno;
}

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit on the GUI thread.
// Both ends of the pair are non-blocking, so the handler never waits, and
// close-on-exec, so no program started from here inherits them.
void watchTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        std::fprintf(stderr, "Corvane: cannot watch for SIGTERM, SIGINT and SIGHUP (%s); they will end it without "
                             "saving.\n",
                     std::strerror(errno));
        return;
    }
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(g_signalPipe[1], bytes, sizeof bytes) > 0) {
        }
        Quit(0);
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t termination;
    sigemptyset(&termination);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        // Started through nohup, a closed terminal is meant to leave us running.
        if (signal == SIGHUP && previous.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
        sigaddset(&termination, signal);
    }
    // A parent may have started us with them blocked; they must still quit us.
    ::sigprocmask(SIG_UNBLOCK, &termination, nullptr);
}

// The window system's library ends the program with exit() when the X
// server goes away (Qt's xcb plugin and Xlib's I/O error handler both do), so
// the event loop never returns and Close never runs. Handlers registered with
// atexit() still run then, on the thread that called exit(), between two
// events and before the program's own objects are destroyed: the settings in
// memory are whole and can still be saved. Nothing runs for an exit() from
// another thread, which might catch the GUI thread half-way through a change.
void onExitOutsideTheLoop()
{
    if (!g_application || !g_opened || g_closeFinished || std::this_thread::get_id() != g_loopThread)
        return;
    g_closeFinished = true;
    try {
        g_application->closeWithoutWindows();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Corvane: %s\n", failure.what());
    }
}

// The desktop's quit key (Ctrl+Q) quits from whichever of the program's
// windows has the keyboard, an open menu included.
class QuitKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Quit))
            return QObject::eventFilter(watched, event);
        Quit(0);
        return true;
    }
};

}  // namespace

Application::Application() = default;

Application::~Application()
{
    if (g_application == this)
        g_application = nullptr;
}

void Application::bindMenuCommand(const QString& name, std::function<bool()> handler)
{
    m_commands[name] = std::move(handler);
}

bool Application::runMenuCommand(const QString& name)
{
    const auto found = m_commands.find(name);
    if (found == m_commands.end())
        return false;
    bool handled = false;
    dispatch([&] { handled = found->second(); });
    return true;
}

QString Application::LongVersion() const
{
    return QStringLiteral("Corvane %1").arg(QCoreApplication::applicationVersion());
}

QString Application::ShortVersion() const { return QCoreApplication::applicationVersion(); }

Application* currentApplication() { return g_application; }

bool quitBySignal() { return g_terminationSignal != 0; }

void registerApplication(Application* application) { g_application = application; }

void closeApplication()
{
    if (g_closed || !g_application)
        return;
    g_closed = true;
    dispatch([] { g_application->Event_Close(); });
    g_closeFinished = true;
}

void Quit(int exitCode)
{
    closeApplication();
    QCoreApplication::exit(exitCode);
}

void endAfterFailure(int exitCode)
{
    g_closed = true;
    g_closeFinished = true;
    QCoreApplication::exit(exitCode);
}

void resetApplicationStateForTesting()
{
    g_opened = false;
    g_closed = false;
    g_closeFinished = false;
}

int run(int& argc, char** argv, const std::function<void()>& startup)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    // Pads are hidden and closed while the program goes on.
    QApplication::setQuitOnLastWindowClosed(false);
    auto oneCopy = std::make_unique<SingleInstance>(qEnvironmentVariable("DISPLAY").toStdString(), [] {
        if (g_application && g_opened && !g_closed)
            dispatch([] { g_application->bringToFront(); });
    });
    if (oneCopy->anotherCopyAnswered())
        return 0;
    watchTerminationSignals();
    qtApp.installEventFilter(new QuitKey(&qtApp));
    QObject::connect(&qtApp, &QCoreApplication::aboutToQuit, [] { closeApplication(); });
    QObject::connect(&qtApp, &QGuiApplication::commitDataRequest, [](QSessionManager&) { closeApplication(); });

    if (!dispatch(startup))
        return 1;
    g_loopThread = std::this_thread::get_id();
    std::atexit(onExitOutsideTheLoop);
    QTimer::singleShot(0, [] {
        // A quit asked for before the program opened skips the opening.
        if (g_terminationSignal) {
            Quit(0);
        } else if (g_application && !g_closed) {
            g_opened = true;
            dispatch([] { g_application->Event_Open(); });
        }
    });
    const int exitCode = QApplication::exec();
    // The settings are saved by now: a new start may take the display, even
    // while this process lingers below.
    oneCopy.reset();
    // A worker still reading a picture from a file system that stopped
    // answering must not hold the exit, nor find the objects it uses
    // destroyed under it.
    if (detachedWorkRunning()) {
        // The kernel keeps the process, and its connection to the X server,
        // until a read the file system never answers returns: nothing of the
        // program stays on screen meanwhile.
        for (QWindow* window : QGuiApplication::topLevelWindows())
            window->hide();
        QCoreApplication::processEvents();
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

}  // namespace fw
