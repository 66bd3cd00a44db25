/*
 * Runs a desktop program as a child process and judges whether it is up or gone by its X
 * selection. start() launches it, then polls selectionOwned until the program claims the
 * selection. stop() terminates the program, kills it if it lingers, and polls until the selection
 * has no owner. Both waits go through waitFor, so Qt events keep flowing meanwhile. The compositor
 * and window manager subclasses only fix the program, its arguments and the selection name.
 */
#include "support/desktop_programs.h"

#include "support/display.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <sys/prctl.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>

namespace {

// Bound in milliseconds for each wait, so stop() can take up to three such spans: terminate, kill,
// then the selection check.
constexpr int kDeadlineMs = 10000;

// Owns a reply that xcb allocates with malloc, so it is released with std::free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

bool selectionOwned(const QByteArray& selection)
{
    // Without an X11 connection (another platform plugin) no selection can be asked about, and the
    // answer is false.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // only_if_exists is 0, so the server creates the atom when it lacks one; a name never used
    // still yields an atom, and its owner is then none.
    const Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(selection.size()),
                                              selection.constData()),
                              nullptr),
        &std::free);
    if (!atom)
        return false;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    // A failed owner request leaves the reply null, which counts as not owned.
    return owner && owner->owner != XCB_WINDOW_NONE;
}

RunningDesktopProgram::RunningDesktopProgram(QString program, QStringList arguments, QByteArray selection)
    : m_program(std::move(program)), m_arguments(std::move(arguments)), m_selection(std::move(selection))
{
}

RunningDesktopProgram::~RunningDesktopProgram() { stop(); }

bool RunningDesktopProgram::start()
{
    m_process.setProgram(m_program);
    m_process.setArguments(m_arguments);
    // Both report what they meet on the display; nothing to act on.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // A test run that is killed must not leave it on the shared display.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start();
    if (!m_process.waitForStarted(kDeadlineMs)) {
        ADD_FAILURE() << m_program.toStdString() << " did not start: " << m_process.errorString().toStdString();
        return false;
    }
    // waitForStarted only means the process was launched; owning the selection is the program's
    // own sign that it has taken the display.
    if (!waitFor([this] { return selectionOwned(m_selection); }, kDeadlineMs)) {
        ADD_FAILURE() << m_program.toStdString() << " runs, but does not own " << m_selection.toStdString();
        return false;
    }
    return true;
}

bool RunningDesktopProgram::stop()
{
    // The destructor also calls this, so a program never started or already ended skips straight
    // to the selection check.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(kDeadlineMs)) {
            m_process.kill();
            m_process.waitForFinished(kDeadlineMs);
        }
    }
    // The selection is checked even when no process ran, so stop() returns true at once when
    // nobody owns it and fails when some other client holds it.
    const bool gone = waitFor([this] { return !selectionOwned(m_selection); }, kDeadlineMs);
    EXPECT_TRUE(gone) << m_selection.toStdString() << " is still owned after " << m_program.toStdString()
                      << " ended";
    return gone;
}

// picom without the user's configuration file: no shadows, no fading of its own.
RunningCompositor::RunningCompositor(Kind kind)
    : RunningDesktopProgram(kind == Kind::Picom ? QStringLiteral("picom") : QStringLiteral("xcompmgr"),
                            kind == Kind::Picom ? QStringList{QStringLiteral("--backend"), QStringLiteral("xrender"),
                                                              QStringLiteral("--config"), QStringLiteral("/dev/null")}
                                                : QStringList{},
                            QByteArrayLiteral("_NET_WM_CM_S0"))
{
}

// Without a session manager; its menu file is not needed.
RunningWindowManager::RunningWindowManager()
    : RunningDesktopProgram(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, QByteArrayLiteral("WM_S0"))
{
}
