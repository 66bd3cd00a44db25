#include "program_fixture.h"

#include "support/xinput.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "FileTypes.h"
#include "framework/Application.h"
#include "framework/Screens.h"
#include "framework/controls/Timer.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

class StartupTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        FileTypes::Initialize();
        fw::registerApplication(&app);
    }
    void TearDown() override
    {
        fw::registerApplication(nullptr);
        ProgramTest::TearDown();
    }

    TestApp app;
};

TEST_F(StartupTest, FirstRunWithTwoScreens)
{
    app.Event_Open();

    Pad* pad = fw::instance<Pad>();
    BigPad* big = fw::instance<BigPad>();
    EXPECT_TRUE(pad->Visible());
    EXPECT_EQ(pad->Timer1->Mode(), 2);
    EXPECT_EQ(QRect(pad->Left(), pad->Top(), pad->Width(), pad->Height()), QRect(1280 - 184, 800 - 300, 184, 300));
    EXPECT_FALSE(big->Visible());
    EXPECT_EQ(big->Timer1->Mode(), 0);
    EXPECT_EQ(pad->snapshot, NoPreview());

    for (fw::Window* output : {static_cast<fw::Window*>(fw::instance<Buffer1>()),
                               static_cast<fw::Window*>(fw::instance<Buffer2>())}) {
        EXPECT_FALSE(output->Visible());
        EXPECT_EQ(QRect(output->Left(), output->Top(), output->Width(), output->Height()), secondaryMonitorGeometry);
    }
    EXPECT_EQ(Globals::CurrentBuffer, 0);
    EXPECT_EQ(QFileInfo(QString::fromStdString(prefsPath())).size(), 66);
    EXPECT_EQ(Globals::LogoBkgnd->Width(), 1920) << "the default logo beside the program";
    EXPECT_TRUE(messages.isEmpty());
}

class PadSizeTest : public StartupTest, public ::testing::WithParamInterface<int> {};

TEST_P(PadSizeTest, OnlyThePadInUseIsShownWithItsTimerRunning)
{
    Globals::PadSize = GetParam();
    Globals::LogoFile = ":graphics:logo.jpg";
    Globals::StillFile = ":graphics:still.jpg";
    app.SavePrefs();

    app.Event_Open();

    const bool smallInUse = GetParam() == 1;
    EXPECT_EQ(fw::instance<Pad>()->Visible(), smallInUse);
    EXPECT_EQ(fw::instance<Pad>()->Timer1->Mode(), smallInUse ? 2 : 0);
    EXPECT_EQ(fw::instance<BigPad>()->Visible(), !smallInUse);
    EXPECT_EQ(fw::instance<BigPad>()->Timer1->Mode(), smallInUse ? 0 : 2);
    EXPECT_FALSE(fw::instance<Buffer1>()->Visible());
    EXPECT_FALSE(fw::instance<Buffer2>()->Visible());
}

INSTANTIATE_TEST_SUITE_P(Values, PadSizeTest, ::testing::Values(0, 1, 2, 3));

// The real program, first run: it writes its preferences file; the test
// then removes it, so that only a quit can write it again.
class ProgramProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // Under the sanitizers, libdbus (loaded by Qt) keeps a buffer to the end.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        corvane.setProcessEnvironment(env);
        corvane.start(QStringLiteral(CORVANE_STAGE_DIR "/bin/corvane"), {});
        ASSERT_TRUE(corvane.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return QFileInfo(prefs).size() == 66; }, 20000)) << "the first run writes the file";
        ASSERT_TRUE(QFile::remove(prefs));
    }

    void TearDown() override
    {
        if (corvane.state() != QProcess::NotRunning) {
            corvane.kill();
            corvane.waitForFinished();
        }
    }

    void expectEndedWritingThePreferences()
    {
        ASSERT_TRUE(corvane.waitForFinished(20000));
        EXPECT_EQ(corvane.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(corvane.exitCode(), 0);
        EXPECT_EQ(QFileInfo(prefs).size(), 66) << "quitting writes the file again";
    }

    QTemporaryDir config;
    const QString prefs = config.path() + QStringLiteral("/Corvane Prefs");
    QProcess corvane;
};

// Quit as the desktop would quit it.
TEST_F(ProgramProcessTest, SigtermWritesThePreferencesAndEndsCleanly)
{
    corvane.terminate();
    expectEndedWritingThePreferences();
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
    ASSERT_TRUE(xdotool({"search", "--sync", "--onlyvisible", "--name", "^Corvane$"})) << "the pad shows";
    const QPoint preview(primaryMonitorGeometry.width() - 184 + 10, primaryMonitorGeometry.height() - 300 + 20);
    const QPoint inMenu = preview + QPoint(10, 10);
    // The preview shows the output screen once it has taken its first frame.
    const QRect outputCorner(secondaryMonitorGeometry.topLeft() + QPoint(20, 20), QSize(1, 1));
    ASSERT_TRUE(waitFor([&] { return grabScreenRect(QRect(inMenu, QSize(1, 1))) == grabScreenRect(outputCorner); }));
    const QImage before = grabScreenRect(QRect(inMenu, QSize(1, 1)));
    ASSERT_TRUE(xdotool({"mousemove", QString::number(preview.x()), QString::number(preview.y()), "click", "3"}));
    ASSERT_TRUE(waitFor([&] { return grabScreenRect(QRect(inMenu, QSize(1, 1))) != before; })) << "the menu shows";

    ASSERT_TRUE(xdotool(QStringList{"key"} + GetParam().keys));

    expectEndedWritingThePreferences();
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitItemTest,
                         testing::Values(QuitKeysCase{"TheQuitShortcut", {"ctrl+q"}},
                                         QuitKeysCase{"TheQuitItem", {"Up", "Up", "Return"}},
                                         QuitKeysCase{"TheCloseItem", {"Up", "Return"}}),
                         [](const testing::TestParamInfo<QuitKeysCase>& c) { return std::string(c.param.name); });

}  // namespace
