/*
 * Checks what Event_Open sets up when the program starts: with no stored settings and two screens,
 * which pad shows, where the pads and output windows lie, the settings file it leaves and the
 * default pictures that arrive later; then which pad a stored size picks and where stored
 * positions put the pads. Tests that store settings set the globals, save them with SavePrefs and
 * only then call Event_Open, so the program starts from the saved file.
 */
#include "program_fixture.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "FileTypes.h"
#include "framework/Application.h"
#include "framework/Screens.h"
#include "framework/controls/Timer.h"
#include "pads/PadPlacement.h"

#include <QFileInfo>

namespace {

using StartupTest = RegisteredAppTest;

TEST_F(StartupTest, FirstRunWithTwoScreens)
{
    app.Event_Open();

    Pad* pad = fw::instance<Pad>();
    BigPad* big = fw::instance<BigPad>();
    EXPECT_TRUE(pad->Visible());
    EXPECT_EQ(pad->Timer1->Mode(), 2);
    // The first-run corner is the main screen's bottom right for the 184x300 small pad: 1280 - 184
    // = 1096 and 800 - 300 = 500.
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
    // After the first open the settings file holds exactly 66 bytes, so any change to what
    // SavePrefs writes breaks this check.
    EXPECT_EQ(QFileInfo(QString::fromStdString(prefsPath())).size(), 66);
    // The default pictures arrive after Event_Open returns, so the test waits until neither is
    // Black() before it reads their widths.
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

    // Only size 1 uses the small pad; 0, 2 and 3 each show the big pad instead, and the pad not in
    // use keeps its timer at mode 0.
    const bool smallInUse = GetParam() == 1;
    EXPECT_EQ(fw::instance<Pad>()->Visible(), smallInUse);
    EXPECT_EQ(fw::instance<Pad>()->Timer1->Mode(), smallInUse ? 2 : 0);
    EXPECT_EQ(fw::instance<BigPad>()->Visible(), !smallInUse);
    EXPECT_EQ(fw::instance<BigPad>()->Timer1->Mode(), smallInUse ? 0 : 2);
    EXPECT_FALSE(fw::instance<Buffer1>()->Visible());
    EXPECT_FALSE(fw::instance<Buffer2>()->Visible());
}

INSTANTIATE_TEST_SUITE_P(Values, PadSizeTest, ::testing::Values(0, 1, 2, 3));

struct StoredPosition {
    const char* name;
    int left, top, padSize;
    QPoint smallPad;  // where the small pad goes, 16:9 (184x300) on the 1280x800 main screen
};

class StoredPositionTest : public StartupTest, public ::testing::WithParamInterface<StoredPosition> {};

TEST_P(StoredPositionTest, APadWhollyOffEveryScreenComesBackToTheFirstRunCorner)
{
    const StoredPosition& c = GetParam();
    Globals::PadLeft = c.left;
    Globals::PadTop = c.top;
    Globals::PadSize = c.padSize;
    Globals::HDmode = true;
    Globals::LogoFile = ":graphics:logo.jpg";
    Globals::StillFile = ":graphics:still.jpg";
    app.SavePrefs();
    // With resetGlobals called after the save, Event_Open has to take the position and size from
    // the saved file.
    resetGlobals();

    app.Event_Open();

    Pad* pad = fw::instance<Pad>();
    EXPECT_EQ(QPoint(pad->Left(), pad->Top()), c.smallPad);
    if (c.padSize == 2) {
        BigPad* big = fw::instance<BigPad>();
        ASSERT_TRUE(big->Visible());
        // The large pad sits at the small pad's point less largePadOffset and must still fit whole
        // on the main screen.
        EXPECT_EQ(QPoint(big->Left(), big->Top()), c.smallPad - largePadOffset);
        EXPECT_TRUE(primaryMonitorGeometry.contains(big->geometry())) << "the large pad in use is seen whole";
    }
    EXPECT_TRUE(messages.isEmpty());
}

// A pad wholly off every screen goes to (1096, 500); a pad partly on a screen is moved only by the
// pads' own rules, so left -100 stays, top -20 becomes 500, and left 2000 on the second screen
// becomes 1096 with its top kept.
INSTANTIATE_TEST_SUITE_P(
    Positions, StoredPositionTest,
    ::testing::Values(StoredPosition{"left_minus_32768", -32768, 300, 1, {1096, 500}},
                      StoredPosition{"top_minus_7594_large_pad", 100, -7594, 2, {1096, 500}},
                      StoredPosition{"left_32000", 32000, 100, 1, {1096, 500}},
                      StoredPosition{"top_32000", 100, 32000, 1, {1096, 500}},
                      // Any part on a screen: the pads' own rules, unchanged.
                      StoredPosition{"partly_off_the_left_edge", -100, 300, 1, {-100, 300}},
                      StoredPosition{"partly_above_the_top", 100, -20, 1, {100, 500}},
                      StoredPosition{"on_the_second_screen", 2000, 300, 1, {1096, 300}}),
    [](const ::testing::TestParamInfo<StoredPosition>& param) { return std::string(param.param.name); });

// With the projector unplugged, a pad stored on its screen lies on no screen.
TEST_F(StartupTest, APadStoredOnAScreenThatIsGoneComesBackToTheCorner)
{
    // With the second screen gone, the stored left of 2000 lies on no screen, so the pad must fall
    // back to the first-run corner.
    ASSERT_TRUE(setSecondaryMonitor(false));
    Globals::PadLeft = 2000;
    Globals::PadTop = 300;
    Globals::PadSize = 1;
    Globals::HDmode = true;
    app.SavePrefs();
    resetGlobals();

    app.Event_Open();

    Pad* pad = fw::instance<Pad>();
    EXPECT_EQ(QPoint(pad->Left(), pad->Top()), QPoint(1096, 500));
    // The pads are closed before the second screen comes back, so later tests start with two
    // screens again.
    closePads();
    EXPECT_TRUE(setSecondaryMonitor(true));
}

}  // namespace
