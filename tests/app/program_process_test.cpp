// The real program as a process: how it quits, and the mishaps a presenter's
// settings folder meets: a file it may not read, a folder it may not write, a
// file cut short, and a SIGTERM (logout, shutdown) at the wrong moment.

#include "prefs_bytes.h"
#include "support/display.h"
#include "support/xinput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// A record whose pictures are the defaults beside the program: no message
// about them holds up start-up.
QByteArray recordWithDefaultPictures(int left, int top)
{
    return QByteArray::fromStdString(
        record(left, top, 20, 1, 1, 4, ":graphics:logo.jpg", ":graphics:still.jpg", "Logo", "Still"));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

// A settings folder in /tmp, which every user can reach (the tests' own
// temporary folder is private to root), and the program started on it.
class ProgramProcessTest : public ::testing::Test {
protected:
    // Root passes every permission check, so where permissions matter a
    // test run by root starts the program as nobody.
    enum class As { ThisUser, UserBoundByPermissions };
    static bool root() { return ::geteuid() == 0; }

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
        config = home.path() + QStringLiteral("/config");
        ASSERT_TRUE(QDir().mkpath(config));
        prefs = config + QStringLiteral("/Corvane Prefs");
    }

    void TearDown() override
    {
        QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (corvane.state() != QProcess::NotRunning) {
            corvane.kill();
            corvane.waitForFinished();
        }
    }

    // Gives the settings folder to the program's user, so that only the
    // file's own permissions keep it out.
    void giveFolderToProgram()
    {
        if (root()) {
            ASSERT_EQ(::chown(QFile::encodeName(config).constData(), nobody, nogroup), 0);
        }
    }

    void start(As as, bool terminationBlocked = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        // Under the sanitizers, libdbus (loaded by Qt) keeps a buffer to the end.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        corvane.setProcessEnvironment(env);
        const bool becomeNobody = as == As::UserBoundByPermissions && root();
        corvane.setChildProcessModifier([becomeNobody, terminationBlocked] {
            if (terminationBlocked) {
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGTERM);
                ::sigprocmask(SIG_BLOCK, &set, nullptr);
            }
            if (becomeNobody && (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0))
                ::_exit(127);
        });
        corvane.start(QStringLiteral(CORVANE_STAGE_DIR "/bin/corvane"), {});
        ASSERT_TRUE(corvane.waitForStarted());
    }

    // What xdotool prints for the arguments, or nothing when it fails.
    static QString xdotoolOutput(const QStringList& arguments)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        if (!xdotool.waitForFinished() || xdotool.exitCode() != 0)
            return {};
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }

    // The program's windows on the screen, as X window ids.
    QStringList visibleWindows() const
    {
        return xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                              QString::number(corvane.processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until the program shows a window: it has read its settings.
    bool waitForWindow()
    {
        return waitFor([&] { return !visibleWindows().isEmpty(); }, 20000);
    }

    void terminateAndWait()
    {
        ASSERT_EQ(::kill(pid_t(corvane.processId()), SIGTERM), 0);
        ASSERT_TRUE(corvane.waitForFinished(20000));
        EXPECT_EQ(corvane.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(corvane.exitCode(), 0) << corvane.readAllStandardError().toStdString();
    }

    QTemporaryDir home{QStringLiteral("/tmp/corvane-process-XXXXXX")};
    QString config;
    QString prefs;
    QProcess corvane;
};

TEST_F(ProgramProcessTest, SigtermWritesThePreferencesAndEndsCleanly)
{
    start(As::ThisUser);
    ASSERT_TRUE(waitFor([&] { return QFileInfo(prefs).size() == 66; }, 20000)) << "the first run writes the file";
    ASSERT_TRUE(QFile::remove(prefs));
    terminateAndWait();

    EXPECT_EQ(QFileInfo(prefs).size(), 66) << "quitting writes the file again";
}

TEST_F(ProgramProcessTest, AFileItMayNotReadIsTheSameByteForByteAfterAQuit)
{
    giveFolderToProgram();
    const QByteArray stored = recordWithDefaultPictures(300, 200);
    writeAll(prefs, stored, {});

    start(As::UserBoundByPermissions);
    ASSERT_TRUE(waitForWindow()) << corvane.readAllStandardError().toStdString();
    terminateAndWait();

    ASSERT_TRUE(QFile::setPermissions(prefs, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(readAll(prefs), stored);
    EXPECT_EQ(QDir(config).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Corvane Prefs")});
}

// A message box would wait for an answer that never comes: the program
// would not end at all.
TEST_F(ProgramProcessTest, SigtermWithAReadOnlyFolderEndsWithoutAskingAndSaysWhyOnStandardError)
{
    const QByteArray stored = recordWithDefaultPictures(300, 200);
    writeAll(prefs, stored, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    ASSERT_TRUE(QFile::setPermissions(config, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));

    start(As::UserBoundByPermissions);
    ASSERT_TRUE(waitForWindow()) << corvane.readAllStandardError().toStdString();
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    ASSERT_EQ(::kill(pid_t(corvane.processId()), SIGTERM), 0);

    ASSERT_TRUE(corvane.waitForFinished(20000)) << "no message box waits for an answer";
    RecordProperty("milliseconds_to_exit", int(sinceSignal.elapsed()));
    EXPECT_TRUE(corvane.readAllStandardError().contains("Corvane could not save its settings; the previous settings "
                                                        "are kept."));
    EXPECT_EQ(readAll(prefs), stored);
}

TEST_F(ProgramProcessTest, ACutFileIsKeptBesideItSaidSoAndReplacedOnQuit)
{
    const QByteArray cut = recordWithDefaultPictures(300, 200).left(30);
    writeAll(prefs, cut, QFile::ReadOwner | QFile::WriteOwner);

    start(As::ThisUser);
    // The message comes before any pad: the one window on the screen is its box.
    const QString copy = prefs + QStringLiteral(".damaged");
    QString box;
    ASSERT_TRUE(waitFor(
        [&] {
            const QStringList windows = visibleWindows();
            box = windows.size() == 1 ? windows[0] : QString();
            return QFileInfo::exists(copy) && !box.isEmpty();
        },
        20000));
    EXPECT_EQ(readAll(prefs), cut) << "not replaced before the quit";

    // The presenter presses Return; the pad then shows.
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(waitFor(
        [&] {
            const QStringList windows = visibleWindows();
            return !windows.isEmpty() && !windows.contains(box);
        },
        20000))
        << "the box goes and the pad shows";
    terminateAndWait();

    EXPECT_EQ(readAll(copy), cut);
    EXPECT_EQ(readAll(prefs), recordWithDefaultPictures(300, 200))
        << "what could be read is saved, and the four texts cut off take their first-run values";
}

TEST_F(ProgramProcessTest, APadStoredFarOffEveryScreenShowsInTheFirstRunCorner)
{
    writeAll(prefs, recordWithDefaultPictures(-32768, 300), QFile::ReadOwner | QFile::WriteOwner);

    start(As::ThisUser);

    // The small pad in 16:9 is 184x300; the main screen is 1280x800.
    const QString corner = QStringLiteral("X=1096\nY=500\nWIDTH=184\nHEIGHT=300");
    QString seen;
    EXPECT_TRUE(waitFor(
        [&] {
            const QStringList windows = visibleWindows();
            seen = windows.size() == 1 ? xdotoolOutput({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                                        windows[0]})
                                       : QString();
            return seen.contains(corner);
        },
        20000))
        << seen.toStdString();
    terminateAndWait();
}

// A SIGTERM between the handler's start and the reading of the settings: the
// parent starts the program with SIGTERM blocked and sends it at once, so it
// arrives the moment the program takes it up.
TEST_F(ProgramProcessTest, SigtermBeforeTheSettingsAreReadLeavesTheFileUntouched)
{
    for (const bool fileThere : {true, false}) {
        SCOPED_TRACE(fileThere ? "a file was there" : "a first run");
        QFile::remove(prefs);
        const QByteArray stored = recordWithDefaultPictures(300, 200) + "kept as it is";
        if (fileThere)
            writeAll(prefs, stored, QFile::ReadOwner | QFile::WriteOwner);
        struct stat before {};
        ::stat(QFile::encodeName(prefs).constData(), &before);

        start(As::ThisUser, true);
        terminateAndWait();

        EXPECT_EQ(QFileInfo::exists(prefs), fileThere);
        if (fileThere) {
            struct stat after {};
            ASSERT_EQ(::stat(QFile::encodeName(prefs).constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(readAll(prefs), stored);
        }
    }
}

struct QuitKeysCase {
    const char* name;
    QStringList keys;
};

void PrintTo(const QuitKeysCase& c, std::ostream* os) { *os << c.name; }

class QuitItemTest : public ProgramProcessTest, public testing::WithParamInterface<QuitKeysCase> {};

// The first run puts the small pad (16:9, 184x300) in the main screen's
// bottom-right corner. Its right-click menu, opened on the preview, ends with
// "Quit Corvane" (Ctrl+Q) and "Close"; closing the small pad quits too.
TEST_P(QuitItemTest, QuittingFromThePadsMenuWritesThePreferencesAndEndsCleanly)
{
    start(As::ThisUser);
    ASSERT_TRUE(waitFor([&] { return QFileInfo(prefs).size() == 66; }, 20000)) << "the first run writes the file";
    ASSERT_TRUE(QFile::remove(prefs));
    ASSERT_TRUE(waitForWindow()) << "the pad shows";
    const QPoint preview(primaryMonitorGeometry.width() - 184 + 10, primaryMonitorGeometry.height() - 300 + 20);
    const QPoint inMenu = preview + QPoint(10, 10);
    // The preview shows the output screen once it has taken its first frame.
    const QRect outputCorner(secondaryMonitorGeometry.topLeft() + QPoint(20, 20), QSize(1, 1));
    ASSERT_TRUE(waitFor([&] { return grabScreenRect(QRect(inMenu, QSize(1, 1))) == grabScreenRect(outputCorner); }));
    const QImage before = grabScreenRect(QRect(inMenu, QSize(1, 1)));
    ASSERT_TRUE(xdotool({"mousemove", QString::number(preview.x()), QString::number(preview.y()), "click", "3"}));
    ASSERT_TRUE(waitFor([&] { return grabScreenRect(QRect(inMenu, QSize(1, 1))) != before; })) << "the menu shows";

    ASSERT_TRUE(xdotool(QStringList{"key"} + GetParam().keys));

    ASSERT_TRUE(corvane.waitForFinished(20000));
    EXPECT_EQ(corvane.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(corvane.exitCode(), 0);
    EXPECT_EQ(QFileInfo(prefs).size(), 66) << "quitting writes the file again";
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitItemTest,
                         testing::Values(QuitKeysCase{"TheQuitShortcut", {"ctrl+q"}},
                                         QuitKeysCase{"TheQuitItem", {"Up", "Up", "Return"}},
                                         QuitKeysCase{"TheCloseItem", {"Up", "Return"}}),
                         [](const testing::TestParamInfo<QuitKeysCase>& c) { return std::string(c.param.name); });

}  // namespace
