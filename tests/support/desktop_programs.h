#pragma once

// The desktop programs some tests run under on the test display: a
// compositing manager (xcompmgr or picom) and a window manager (openbox). Each runs
// from start() until stop() or the end of the object, and leaves the display
// without it again.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class RunningDesktopProgram {
public:
    // Starts the program and waits until it owns its selection on the
    // display, as it does once it works; records a test failure when it does
    // not come up.
    bool start();
    // Ends the program and waits until its selection is free again.
    bool stop();
    ~RunningDesktopProgram();

    RunningDesktopProgram(const RunningDesktopProgram&) = delete;
    RunningDesktopProgram& operator=(const RunningDesktopProgram&) = delete;

protected:
    RunningDesktopProgram(QString program, QStringList arguments, QByteArray selection);

private:
    QString m_program;
    QStringList m_arguments;
    QByteArray m_selection;
    QProcess m_process;
};

// Window opacity shows only while a compositing manager runs: xcompmgr, or
// picom drawing with XRender.
class RunningCompositor : public RunningDesktopProgram {
public:
    enum class Kind { Xcompmgr, Picom };
    explicit RunningCompositor(Kind kind = Kind::Xcompmgr);
};

// An EWMH window manager: it frames, stacks and focuses the windows it manages
// and keeps _NET_ACTIVE_WINDOW.
class RunningWindowManager : public RunningDesktopProgram {
public:
    RunningWindowManager();
};

// Whether some client owns the selection on the test display.
bool selectionOwned(const QByteArray& selection);
