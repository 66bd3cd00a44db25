// The real program as a process: how it quits, and the mishaps a presenter's
// settings folder meets: a file it may not read, a folder it may not write, a
// file cut short, and a SIGTERM (logout, shutdown) at the wrong moment.

#include "program_process_fixture.h"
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
