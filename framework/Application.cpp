#include "Application.h"

#include "Dispatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace fw {
namespace {

Application* g_application = nullptr;
bool g_closed = false;
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[0], &byte, 1);
}

// Turns SIGTERM and SIGINT into an orderly quit on the GUI thread.
void watchTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] const auto got = ::read(g_signalPipe[1], &byte, 1);
        Quit(0);
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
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
        if (g_application)
            dispatch([] { g_application->Event_Open(); });
    });
    return QApplication::exec();
}

}  // namespace fw
