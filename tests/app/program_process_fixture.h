#pragma once

// The real program as its own process, on a settings folder of its own in
// /tmp, and what the tests ask of it: its windows, its quit, its settings.

#include "prefs_bytes.h"
#include "support/display.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

inline constexpr uid_t nobody = 65534;
inline constexpr gid_t nogroup = 65534;

// A record whose pictures are the defaults beside the program: no message
// about them holds up start-up.
inline QByteArray recordWithDefaultPictures(int left, int top)
{
    return QByteArray::fromStdString(
        record(left, top, 20, 1, 1, 4, ":graphics:logo.jpg", ":graphics:still.jpg", "Logo", "Still"));
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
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
    // test run by root starts the program as nobody. A user of its own, that
    // no other test and nobody on the machine runs as, needs root.
    enum class As { ThisUser, UserBoundByPermissions, UserOfItsOwn };
    static constexpr uid_t userOfItsOwn = 61234;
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
        ASSERT_NO_FATAL_FAILURE(startProcess(corvane, as, terminationBlocked));
    }

    // Starts a copy of the program in `process`, on the same settings as
    // every other copy the test starts.
    void startProcess(QProcess& process, As as, bool terminationBlocked = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        if (runtime.isEmpty())
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // Under the sanitizers, libdbus (loaded by Qt) keeps a buffer to the end.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(env);
        const uid_t user = as == As::UserOfItsOwn ? userOfItsOwn : nobody;
        const gid_t group = as == As::UserOfItsOwn ? userOfItsOwn : nogroup;
        const bool becomeOther = (as == As::UserBoundByPermissions && root()) || as == As::UserOfItsOwn;
        process.setChildProcessModifier([becomeOther, user, group, terminationBlocked] {
            if (terminationBlocked) {
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGTERM);
                ::sigprocmask(SIG_BLOCK, &set, nullptr);
            }
            if (becomeOther && (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
                ::_exit(127);
        });
        process.start(QStringLiteral(CORVANE_STAGE_DIR "/bin/corvane"), {});
        ASSERT_TRUE(process.waitForStarted());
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
    // The programs' XDG_RUNTIME_DIR; none when empty.
    QString runtime;
    QProcess corvane;
};

