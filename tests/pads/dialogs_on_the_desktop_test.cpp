// The picture chooser and the messages on the presenter's desktop, opened by
// a Control-click on the pad's Logo button and answered with keys. The pads
// never take the keyboard: it stays with the presenter's application (a
// terminal here). Once a dialog closes, the keyboard is back there, with no
// window manager as under openbox. Under openbox the dialogs offer neither
// minimize nor maximize.

#include "PadsFixture.h"

#include "../desktop/XWindowFacts.h"

#include "support/chooser.h"
#include "support/desktop_programs.h"
#include "support/display.h"
#include "support/test_files.h"
#include "support/xinput.h"

#include "FileTypes.h"
#include "Globals.h"
#include "desktop/x11/XcbReply.h"
#include "framework/TestHooks.h"
#include "pads/Pad.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <sys/prctl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

template <typename T>
using Reply = desktop::x11::XcbReply<T>;

constexpr int logo = 2;

xcb_connection_t* connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_window_t inputFocus()
{
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
    return focus ? focus->focus : xcb_window_t{XCB_NONE};
}

bool viewable(xcb_window_t window)
{
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t activeWindow()
{
    const std::vector<xcb_window_t> active = XWindowFacts::rootWindows("_NET_ACTIVE_WINDOW");
    return active.empty() ? xcb_window_t{XCB_NONE} : active.front();
}

// The names of what the window manager lets the user do with a window.
std::vector<std::string> allowedActions(const QWidget& window)
{
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    const char name[] = "_NET_WM_ALLOWED_ACTIONS";
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, sizeof(name) - 1, name), nullptr));
    if (!atom)
        return {};
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, id, atom->atom, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!reply)
        return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    std::vector<std::string> names;
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
        const Reply<xcb_get_atom_name_reply_t> atomName(
            xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), atoms[i]), nullptr));
        if (atomName)
            names.emplace_back(xcb_get_atom_name_name(atomName.get()), xcb_get_atom_name_name_length(atomName.get()));
    }
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The presenter's application: a terminal of another process, which reads
// one line from the keyboard and writes it to a file.
class Terminal {
public:
    explicit Terminal(const QString& folder)
        : m_idFile(folder + QStringLiteral("/terminal-window")), m_lineFile(folder + QStringLiteral("/terminal-line"))
    {
    }
    ~Terminal()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Starts it on the main screen, clear of the pad and of the dialogs.
    bool start()
    {
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(QStringLiteral("xterm"),
                        {"-geometry", "40x4+20+640", "-e", "sh", "-c",
                         R"(echo "$WINDOWID" > "$1"; read line; printf %s "$line" > "$2")", "sh", m_idFile, m_lineFile});
        if (!m_process.waitForStarted(10000) || !waitFor([this] { return readWindow(); })) {
            ADD_FAILURE() << "the terminal did not come up";
            return false;
        }
        return true;
    }

    // Its top-level window, which a window manager frames and focuses.
    xcb_window_t window() const { return m_window; }

    // Gives it the keyboard, as a click on it would, once it is on the
    // screen: under a window manager, once the manager has framed it.
    bool focus(bool windowManager) const
    {
        const bool shown = waitFor([&] {
            if (!windowManager)
                return viewable(m_window);
            const std::vector<xcb_window_t> managed = XWindowFacts::rootWindows("_NET_CLIENT_LIST");
            return std::find(managed.begin(), managed.end(), m_window) != managed.end();
        });
        const QString id = QString::number(m_window);
        return shown && xdotool({windowManager ? "windowactivate" : "windowfocus", "--sync", id}) &&
               waitFor([this] { return inputFocus() == m_window; });
    }

    // The line it was typed, once it has one.
    QString line() const
    {
        QFile file(m_lineFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    // The shell names the terminal's window.
    bool readWindow()
    {
        QFile file(m_idFile);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bool ok = false;
        m_window = static_cast<xcb_window_t>(file.readAll().trimmed().toULong(&ok));
        return ok && m_window != XCB_NONE;
    }

    QString m_idFile;
    QString m_lineFile;
    QProcess m_process;
    xcb_window_t m_window = XCB_NONE;
};

class DialogsOnTheDesktopTest : public PadsFixture {
protected:
    void SetUp() override
    {
        PadsFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        FileTypes::Initialize();
        // The real messages, not the fixture's record of them.
        fw::testhooks::setMsgBoxHook({});
        notAPicture = writeTestFile(folder.filePath(QStringLiteral("notes.png")).toStdString(), "no picture");
    }

    void TearDown() override
    {
        PadsFixture::TearDown();
        windowManager.stop();
    }

    void openPadAndTerminal(bool underWindowManager)
    {
        if (underWindowManager) {
            ASSERT_TRUE(windowManager.start());
        }
        ASSERT_NO_FATAL_FAILURE(openPadsAsAtStartUp());
        ASSERT_TRUE(terminal.start());
        ASSERT_TRUE(terminal.focus(underWindowManager));
    }

    // A person's click with Control held on the pad's Logo button; `answer`
    // runs on the chooser once it is up, inside its event loop. Returns once
    // the chooser, and any message after it, is gone.
    bool controlClickLogo(const std::function<void(QWidget& chooser)>& answer)
    {
        bool answered = false;
        const ModalAnswerer person([&](QWidget* chooser) {
            answered = true;
            if (!waitFor([&] { return chooser->isActiveWindow(); }) || !xdotool({"keyup", "ctrl"})) {
                ADD_FAILURE() << "the chooser did not take the keyboard";
                chooser->close();
                return;
            }
            answer(*chooser);
        });
        // Control stays down until the chooser is up: the button reads the
        // key when it handles the click.
        if (!xdotool({"keydown", "ctrl"}))
            return false;
        const bool done =
            clickAt(fw::instance<Pad>()->InputButton[logo]) &&
            waitFor([&] { return answered && !QApplication::activeModalWidget(); });
        xdotool({"keyup", "ctrl"});
        return done;
    }

    // Types a path and Return into the chooser; `answer` then runs on the
    // message that follows.
    void chooseNotAPicture(QWidget& chooser, std::optional<ModalAnswerer>& reader,
                           const std::function<void(QMessageBox& message)>& answer)
    {
        if (!typeText(QString::fromStdString(notAPicture)) || !xdotool({"key", "Return"})) {
            chooser.close();
            return;
        }
        // The message opens once the chooser's own event loop has ended.
        reader.emplace([answer](QWidget* shown) {
            auto* message = qobject_cast<QMessageBox*>(shown);
            if (!message || !waitFor([&] { return message->isActiveWindow(); })) {
                ADD_FAILURE() << "no message with the keyboard";
                shown->close();
                return;
            }
            EXPECT_EQ(message->text(), QStringLiteral("Invalid LOGO graphic file!"));
            answer(*message);
        });
    }

    // The window manager, where there is one, follows the focus a moment later.
    void expectKeyboardWithTheTerminal(bool underWindowManager) const
    {
        EXPECT_TRUE(waitFor([&] {
            return inputFocus() == terminal.window() && (!underWindowManager || activeWindow() == terminal.window());
        })) << "the keyboard goes to window " << inputFocus() << ", the active window is " << activeWindow()
            << ", the terminal is " << terminal.window();
    }

    QTemporaryDir folder;
    std::string notAPicture;
    RunningWindowManager windowManager;
    Terminal terminal{folder.path()};
};

class KeyboardAfterDialogTest : public DialogsOnTheDesktopTest, public testing::WithParamInterface<bool> {};

TEST_P(KeyboardAfterDialogTest, GoesBackToThePresentersWindowEachTimeTheChooserCloses)
{
    const bool underWindowManager = GetParam();
    ASSERT_NO_FATAL_FAILURE(openPadAndTerminal(underWindowManager));

    for (int opening = 0; opening < 10; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(controlClickLogo([](QWidget& chooser) {
            if (!xdotool({"key", "Escape"}))
                chooser.close();
        }));
        expectKeyboardWithTheTerminal(underWindowManager);
    }
    // The presenter types on, into the terminal.
    ASSERT_TRUE(typeText(QStringLiteral("back")) && xdotool({"key", "Return"}));
    EXPECT_TRUE(waitFor([&] { return terminal.line() == QStringLiteral("back"); })) << terminal.line().toStdString();
}

TEST_P(KeyboardAfterDialogTest, GoesBackToThePresentersWindowAfterTheMessageThatFollowsTheChooser)
{
    const bool underWindowManager = GetParam();
    ASSERT_NO_FATAL_FAILURE(openPadAndTerminal(underWindowManager));

    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        bool messageAnswered = false;
        std::optional<ModalAnswerer> reader;
        ASSERT_TRUE(controlClickLogo([&](QWidget& chooser) {
            chooseNotAPicture(chooser, reader, [&](QMessageBox& message) {
                messageAnswered = true;
                if (!xdotool({"key", "Return"}))
                    message.close();
            });
        }));
        EXPECT_TRUE(waitFor([&] { return messageAnswered && !QApplication::activeModalWidget(); }));
        expectKeyboardWithTheTerminal(underWindowManager);
    }
    ASSERT_TRUE(typeText(QStringLiteral("back")) && xdotool({"key", "Return"}));
    EXPECT_TRUE(waitFor([&] { return terminal.line() == QStringLiteral("back"); })) << terminal.line().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, KeyboardAfterDialogTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& windowManager) {
                             return windowManager.param ? "UnderOpenbox" : "WithNoWindowManager";
                         });

// What openbox offers on a dialog's frame, once it framed the dialog.
void expectNoMinimizeOrMaximize(const QWidget& dialog, const char* what)
{
    std::vector<std::string> actions;
    ASSERT_TRUE(waitFor([&] { return contains(actions = allowedActions(dialog), "_NET_WM_ACTION_CLOSE"); }))
        << "openbox framed the " << what;
    EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_MOVE")) << what;
    for (const char* offered : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                "_NET_WM_ACTION_FULLSCREEN"})
        EXPECT_FALSE(contains(actions, offered)) << what << " offers " << offered;
}

TEST_F(DialogsOnTheDesktopTest, UnderOpenboxNeitherTheChooserNorTheMessageOffersMinimizeOrMaximize)
{
    ASSERT_NO_FATAL_FAILURE(openPadAndTerminal(true));
    bool messageAnswered = false;
    std::optional<ModalAnswerer> reader;
    ASSERT_TRUE(controlClickLogo([&](QWidget& chooser) {
        expectNoMinimizeOrMaximize(chooser, "chooser");
        chooseNotAPicture(chooser, reader, [&](QMessageBox& message) {
            expectNoMinimizeOrMaximize(message, "message");
            messageAnswered = true;
            if (!xdotool({"key", "Return"}))
                message.close();
        });
    }));
    EXPECT_TRUE(waitFor([&] { return messageAnswered && !QApplication::activeModalWidget(); }));
}

}  // namespace
