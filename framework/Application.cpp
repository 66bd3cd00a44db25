#include "Application.h"

#include "DetachedWork.h"
#include "Dispatch.h"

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
#include <sys/socket.h>
#include <unistd.h>

namespace fw {
namespace {

Application* g_application = nullptr;
bool g_closed = false;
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

// Turns SIGTERM and SIGINT into an orderly quit on the GUI thread. Both ends
// of the pair are non-blocking, so the handler never waits, and close-on-exec,
// so no program started from here inherits them.
void watchTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        std::fprintf(stderr, "Corvane: cannot watch for SIGTERM and SIGINT (%s); they will end it without saving.\n",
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
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A parent may have started us with them blocked; they must still quit us.
    sigset_t termination;
    sigemptyset(&termination);
    sigaddset(&termination, SIGTERM);
    sigaddset(&termination, SIGINT);
    ::sigprocmask(SIG_UNBLOCK, &termination, nullptr);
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
}

void Quit(int exitCode)
{
    closeApplication();
    QCoreApplication::exit(exitCode);
}

void endAfterFailure(int exitCode)
{
    g_closed = true;
    QCoreApplication::exit(exitCode);
}

void resetApplicationStateForTesting() { g_closed = false; }

int run(int& argc, char** argv, const std::function<void()>& startup)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    // Pads are hidden and closed while the program goes on.
    QApplication::setQuitOnLastWindowClosed(false);
    watchTerminationSignals();
    qtApp.installEventFilter(new QuitKey(&qtApp));
    QObject::connect(&qtApp, &QCoreApplication::aboutToQuit, [] { closeApplication(); });
    QObject::connect(&qtApp, &QGuiApplication::commitDataRequest, [](QSessionManager&) { closeApplication(); });

    if (!dispatch(startup))
        return 1;
    QTimer::singleShot(0, [] {
        // A quit asked for before the program opened skips the opening.
        if (g_terminationSignal)
            Quit(0);
        else if (g_application && !g_closed)
            dispatch([] { g_application->Event_Open(); });
    });
    const int exitCode = QApplication::exec();
    // The settings are saved by now. A worker still reading a picture from a
    // file system that stopped answering must not hold the exit, nor find the
    // objects it uses destroyed under it.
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
