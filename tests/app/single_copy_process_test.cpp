// One Corvane per user and X display, as the presenter meets it: a second
// start brings the running pad to the front and ends at once, touching no
// settings; a copy killed outright, what it leaves behind, a peer on the
// socket that talks nonsense and a folder others may enter never keep the
// program from starting.

#include "program_process_fixture.h"
#include "support/display.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// The stored small pad (16:9, 184x300) sits here; a point on its preview.
constexpr QPoint padCorner(300, 200);
constexpr QPoint onThePreview = padCorner + QPoint(20, 30);
const QColor coverColour(255, 0, 255);

// An override-redirect window over the whole main screen, as a slideshow
// that floats would be.
class Cover {
public:
    Cover()
    {
        m_window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        QPalette palette;
        palette.setColor(QPalette::Window, coverColour);
        m_window.setPalette(palette);
        m_window.setAutoFillBackground(true);
        m_window.setGeometry(primaryMonitorGeometry);
    }
    void show() { m_window.show(); }
    void raise() { m_window.raise(); }
    xcb_window_t id() const { return xcb_window_t(m_window.winId()); }

private:
    QWidget m_window;
};

// The root window's children from the bottom of the stack to its top.
std::vector<xcb_window_t> stackingOrder()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

// True when `upper` lies above `lower` in the stack, both on it.
bool stackedAbove(xcb_window_t upper, xcb_window_t lower)
{
    const std::vector<xcb_window_t> order = stackingOrder();
    const auto up = std::find(order.begin(), order.end(), upper);
    const auto low = std::find(order.begin(), order.end(), lower);
    return up != order.end() && low != order.end() && up > low;
}

struct Stamp {
    ino_t inode = 0;
    timespec modified{};
    off_t size = 0;
    bool operator==(const Stamp& other) const
    {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && size == other.size;
    }
};

Stamp stampOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_ino, info.st_mtim, info.st_size};
}

// A socket connected to `path`, or -1.
int connectTo(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    if (size_t(bytes.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the other end has closed `fd` without a byte sent: at the end of
// the stream, or with a reset when it left bytes unread.
bool closedWithoutAnswer(int fd)
{
    bool answered = false;
    const bool closed = waitFor([&] {
        char bytes[64];
        const ssize_t count = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
        answered = answered || count > 0;
        return count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR);
    });
    return closed && !answered;
}

class SingleCopyTest : public ProgramProcessTest {
protected:
    void SetUp() override
    {
        ProgramProcessTest::SetUp();
        runtime = home.path() + QStringLiteral("/runtime");
        ASSERT_EQ(::mkdir(QFile::encodeName(runtime).constData(), 0700), 0);
        writeAll(prefs, recordWithDefaultPictures(padCorner.x(), padCorner.y()), QFile::ReadOwner | QFile::WriteOwner);
    }

    // Every window of every copy of the program on the screen.
    static QStringList programWindows()
    {
        return xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                              QStringLiteral("^corvane$")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Starts the first copy and waits for its pad.
    void startFirst(As as = As::ThisUser)
    {
        ASSERT_NO_FATAL_FAILURE(start(as));
        ASSERT_TRUE(waitFor([&] { return visibleWindows().size() == 1; })) << corvane.readAllStandardError().toStdString();
        pad = visibleWindows().first().toUInt();
    }

    // Starts another copy and expects it to end by itself with 0, with no
    // complaint of its own (Qt may warn of the runtime folder), and to leave one pad on the screen, its settings untouched.
    void startSecondAndExpectItToEnd()
    {
        const Stamp before = stampOf(prefs);
        QProcess second;
        ASSERT_NO_FATAL_FAILURE(startProcess(second, As::ThisUser));
        ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy ends by itself";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        const QByteArray said = second.readAllStandardError();
        EXPECT_FALSE(said.contains("Corvane")) << said.toStdString();
        EXPECT_EQ(programWindows(), QStringList{QString::number(pad)}) << "one pad, the first copy's";
        EXPECT_EQ(corvane.state(), QProcess::Running);
        EXPECT_TRUE(stampOf(prefs) == before) << "the second copy never touched the settings";
    }

    // Covers the pad, starts a second copy, and expects the pad back on top.
    void coverThenStartAgain(Cover& cover)
    {
        cover.show();
        cover.raise();
        ASSERT_TRUE(waitFor([&] {
            return stackedAbove(cover.id(), pad) && grabScreenRect(QRect(onThePreview, QSize(1, 1))).pixelColor(0, 0) ==
                                                        coverColour;
        })) << "the cover hides the pad";
        ASSERT_NO_FATAL_FAILURE(startSecondAndExpectItToEnd());
        EXPECT_TRUE(waitFor([&] {
            return stackedAbove(pad, cover.id()) &&
                   grabScreenRect(QRect(onThePreview, QSize(1, 1))).pixelColor(0, 0) != coverColour;
        })) << "the pad comes to the front";
    }

    QString socketPath() const
    {
        const QStringList sockets = QDir(runtime).entryList({QStringLiteral("*.socket")}, QDir::System);
        return sockets.size() == 1 ? runtime + QLatin1Char('/') + sockets[0] : QString();
    }

    xcb_window_t pad = 0;
};

struct RuntimeCase {
    const char* name;
    // The programs' XDG_RUNTIME_DIR: none, a private folder, or one others may enter.
    enum { None, Private, OpenToOthers } folder;
};

void PrintTo(const RuntimeCase& c, std::ostream* os) { *os << c.name; }

class SecondStartTest : public SingleCopyTest, public testing::WithParamInterface<RuntimeCase> {};

// The presenter starts Corvane again and again while it runs, its pad hidden
// under another window each time.
TEST_P(SecondStartTest, BringsThePadToTheFrontAndEndsEveryTime)
{
    if (GetParam().folder == RuntimeCase::OpenToOthers) {
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0777), 0);
    }
    const QString folder = runtime;
    if (GetParam().folder == RuntimeCase::None)
        runtime.clear();
    ASSERT_NO_FATAL_FAILURE(startFirst());

    Cover cover;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(coverThenStartAgain(cover));
    }
    if (GetParam().folder == RuntimeCase::OpenToOthers) {
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList())
            << "a folder others may enter holds nothing of the program's";
    }
    terminateAndWait();
}

INSTANTIATE_TEST_SUITE_P(
    RuntimeFolders, SecondStartTest,
    testing::Values(RuntimeCase{"InTheRuntimeFolder", RuntimeCase::Private},
                    RuntimeCase{"WithNoRuntimeFolder", RuntimeCase::None},
                    RuntimeCase{"WithARuntimeFolderOpenToOthers", RuntimeCase::OpenToOthers}),
    [](const testing::TestParamInfo<RuntimeCase>& c) { return std::string(c.param.name); });

// Two starts at the same moment, as a double click that lands twice: one pad.
TEST_F(SingleCopyTest, TwoStartsAtOnceShowOnePad)
{
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        QProcess other;
        ASSERT_NO_FATAL_FAILURE(start(As::ThisUser));
        ASSERT_NO_FATAL_FAILURE(startProcess(other, As::ThisUser));
        QProcess* ended = nullptr;
        ASSERT_TRUE(waitFor([&] {
            ended = corvane.state() == QProcess::NotRunning ? &corvane
                    : other.state() == QProcess::NotRunning ? &other
                                                            : nullptr;
            return ended != nullptr;
        })) << "one of them ends";
        EXPECT_EQ(ended->exitCode(), 0);
        QProcess& running = ended == &corvane ? other : corvane;
        EXPECT_TRUE(waitFor([&] { return programWindows().size() == 1; })) << "the other shows its pad";
        EXPECT_EQ(running.state(), QProcess::Running);
        EXPECT_EQ(programWindows().size(), 1);
        ASSERT_EQ(::kill(pid_t(running.processId()), SIGTERM), 0);
        ASSERT_TRUE(running.waitForFinished(20000));
        EXPECT_EQ(running.exitCode(), 0);
    }
}

// kill -9 leaves the lock file and the socket behind; the next start comes
// up all the same and answers starts after it.
TEST_F(SingleCopyTest, ACopyKilledOutrightNeverHoldsTheNextStart)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(startFirst());
        ASSERT_NO_FATAL_FAILURE(startSecondAndExpectItToEnd());
        corvane.kill();
        ASSERT_TRUE(corvane.waitForFinished(20000));
        ASSERT_FALSE(socketPath().isEmpty()) << "the killed copy left its socket";
        ASSERT_EQ(connectTo(socketPath()), -1) << "and nothing listens on it";
    }
    ASSERT_NO_FATAL_FAILURE(startFirst());
    ASSERT_NO_FATAL_FAILURE(startSecondAndExpectItToEnd());
    terminateAndWait();
}

// Something of the user's own that is not the program connects to its
// socket: it stays silent, sends garbage, or floods it. The program drops
// each without an answer and still hears the next start.
TEST_F(SingleCopyTest, PeersThatSayNothingOrNonsenseAreDropped)
{
    ASSERT_NO_FATAL_FAILURE(startFirst());
    const QString socket = socketPath();
    ASSERT_FALSE(socket.isEmpty());

    const int garbage = connectTo(socket);
    const int flood = connectTo(socket);
    ASSERT_GE(garbage, 0);
    ASSERT_GE(flood, 0);
    ASSERT_EQ(::send(garbage, "frog\n", 5, MSG_NOSIGNAL), 5);
    ASSERT_EQ(::fcntl(flood, F_SETFL, O_NONBLOCK), 0);
    const std::string bytes(65536, 'f');
    while (::send(flood, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0) {
    }
    // More than the program serves at once.
    std::vector<int> silent;
    for (int i = 0; i < 12; ++i)
        silent.push_back(connectTo(socket));

    Cover cover;
    ASSERT_NO_FATAL_FAILURE(coverThenStartAgain(cover));
    EXPECT_TRUE(closedWithoutAnswer(garbage)) << "garbage gets no answer";
    EXPECT_TRUE(closedWithoutAnswer(flood));
    for (const int fd : silent)
        EXPECT_TRUE(closedWithoutAnswer(fd)) << "a silent peer is dropped in time";
    for (const int fd : silent)
        ::close(fd);
    ::close(garbage);
    ::close(flood);
    ASSERT_NO_FATAL_FAILURE(coverThenStartAgain(cover));
    terminateAndWait();
}

// What is left where the socket goes (by a killed copy, or by anything
// else) is replaced by the copy that holds the lock.
TEST_F(SingleCopyTest, WhatIsLeftWhereTheSocketGoesIsReplaced)
{
    ASSERT_NO_FATAL_FAILURE(startFirst());
    const QString socket = socketPath();
    ASSERT_FALSE(socket.isEmpty());
    terminateAndWait();
    ASSERT_FALSE(QFileInfo::exists(socket)) << "a copy that quits takes its socket away";

    writeAll(socket, "not a socket", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_NO_FATAL_FAILURE(startFirst());
    ASSERT_NO_FATAL_FAILURE(startSecondAndExpectItToEnd());
    terminateAndWait();
}

// A folder in /tmp under the program's name that another user made, open
// to all: the program does not use it, and starts.
TEST_F(SingleCopyTest, AFolderInTmpThatIsNotTheUsersOwnIsLeftAloneAndTheProgramStarts)
{
    if (!root())
        GTEST_SKIP() << "needs root to start the program as a user of its own";
    const QByteArray planted = "/tmp/corvane-" + QByteArray::number(userOfItsOwn);
    ::rmdir(planted.constData());
    ASSERT_EQ(::mkdir(planted.constData(), 0777), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(planted.constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(config).constData(), userOfItsOwn, userOfItsOwn), 0);
    ASSERT_EQ(::chown(QFile::encodeName(prefs).constData(), userOfItsOwn, userOfItsOwn), 0);
    runtime.clear();

    ASSERT_NO_FATAL_FAILURE(startFirst(As::UserOfItsOwn));
    EXPECT_EQ(QDir(QString::fromLatin1(planted)).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    terminateAndWait();
    EXPECT_TRUE(corvane.readAllStandardError().contains("no private folder for its lock"));
    EXPECT_EQ(::rmdir(planted.constData()), 0);
}

}  // namespace
