#include "program_fixture.h"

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

using StartupTest = RegisteredAppTest;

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
    ASSERT_TRUE(waitFor([] { return Globals::LogoBkgnd != Black() && Globals::StillBkgnd != Black(); }));
    EXPECT_EQ(Globals::LogoBkgnd->Width(), 1920) << "the default logo beside the program";
    EXPECT_EQ(Globals::StillBkgnd->Width(), 1920) << "the default still beside the program";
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

// The real program, quit as the desktop would quit it.
TEST(ProgramProcessTest, SigtermWritesThePreferencesAndEndsCleanly)
{
    QTemporaryDir config;
    const QString prefs = config.path() + QStringLiteral("/Corvane Prefs");
    QProcess corvane;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // Under the sanitizers, libdbus (loaded by Qt) keeps a buffer to the end.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    corvane.setProcessEnvironment(env);
    corvane.start(QStringLiteral(CORVANE_STAGE_DIR "/bin/corvane"), {});
    ASSERT_TRUE(corvane.waitForStarted());

    ASSERT_TRUE(waitFor([&] { return QFileInfo(prefs).size() == 66; }, 20000)) << "the first run writes the file";
    ASSERT_TRUE(QFile::remove(prefs));
    corvane.terminate();
    ASSERT_TRUE(corvane.waitForFinished(20000));

    EXPECT_EQ(corvane.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(corvane.exitCode(), 0);
    EXPECT_EQ(QFileInfo(prefs).size(), 66) << "quitting writes the file again";
}

}  // namespace
