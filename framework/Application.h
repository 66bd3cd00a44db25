#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace fw {

class MenuBar;

// The application object. The program derives its own and registers it; the
// framework raises Open once the event loop runs and Close when the program
// quits, whichever way it quits.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // Raised in place of Close when the program ends without its event loop
    // returning: the window system went away (the X server ended, or the
    // connection to it broke) and its library ended the program. Keeps what
    // must not be lost, touching no window. Runs once, on the event loop's
    // thread, only after Open began and before Close finished.
    virtual void closeWithoutWindows() {}
    // Raised when the program is started again while it runs: the new start
    // ends at once, and this copy shows the presenter its windows instead.
    // Only between Open and Close.
    virtual void bringToFront() {}

    MenuBar* menuBar() const { return m_menuBar; }
    void setMenuBar(MenuBar* menuBar) { m_menuBar = menuBar; }

    // Menu commands, bound by item name to handlers that return whether they
    // handled the command.
    void bindMenuCommand(const QString& name, std::function<bool()> handler);
    bool hasMenuCommand(const QString& name) const { return m_commands.count(name) != 0; }
    // Runs the bound handler; false when nothing is bound to the name.
    bool runMenuCommand(const QString& name);

    QString LongVersion() const;
    QString ShortVersion() const;

private:
    MenuBar* m_menuBar = nullptr;
    std::map<QString, std::function<bool()>> m_commands;
};

// The registered application object, or null before start-up registered one.
Application* currentApplication();
void registerApplication(Application* application);

// Runs the program: makes the Qt application, runs the start-up routine (which
// registers the application object), raises Open once the loop runs, and returns
// the exit code once the loop ends. Only one copy runs per user and X display:
// a later start asks the running copy to come to the front and returns 0
// before the start-up routine. A failure that leaves the start-up routine
// goes to the unhandled-failure handler and ends the program. The desktop's
// quit key (Ctrl+Q) quits from any of the program's windows.
int run(int& argc, char** argv, const std::function<void()>& startup);

// Quits: raises the application's Close (once per run), then ends the event loop.
void Quit(int exitCode = 0);

// Raises the application's Close unless it already ran. Every way out of the
// program passes here: Quit, the desktop's quit, SIGTERM, SIGINT, SIGHUP,
// logout. Only an end forced by the window system does not (see
// Application::closeWithoutWindows).
void closeApplication();

// True once SIGTERM, SIGINT or SIGHUP asked the program to quit: a logout, a
// shutdown or a closed terminal, with nobody there to answer a dialog.
bool quitBySignal();

// Ends the program after a failure nothing caught, without raising Close:
// state that a failure left behind is not worth saving over good state.
void endAfterFailure(int exitCode);

// For tests that build windows without a running program: forget the Open
// and the Close that ran, so the next test starts afresh.
void resetApplicationStateForTesting();

}  // namespace fw
