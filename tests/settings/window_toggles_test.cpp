// The pads' Prefs and About buttons and the menu commands "Preferences" and
// "AboutMenu": a press on either pad's button presses the other pad's and
// opens the window, releasing it closes the window and releases both.

#include "settings_fixture.h"

namespace {

// One of the four combinations of button and pad; name also becomes the generated test's name
// through caseName.
struct ToggleCase {
    const char* name;
    bool about;  // the About button, else the Prefs button
    bool large;  // pressed on the large pad, else on the small one
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

const ToggleCase toggleCases[] = {
    {"PrefsOnSmallPad", false, false},
    {"PrefsOnLargePad", false, true},
    {"AboutOnSmallPad", true, false},
    {"AboutOnLargePad", true, true},
};

fw::BevelButton* toggleOf(PadWindow* pad, bool about) { return about ? pad->AboutButton : pad->PrefsButton; }

bool windowOpen(bool about) { return about ? fw::isOpen<AboutWindow>() : fw::isOpen<Prefs>(); }

fw::Window* openWindow(bool about)
{
    if (about)
        return fw::instance<AboutWindow>();
    return fw::instance<Prefs>();
}

class WindowToggleTest : public SettingsTest, public testing::WithParamInterface<ToggleCase> {};

TEST_P(WindowToggleTest, PressingOpensTheWindowAndReleasingClosesItOnBothPads)
{
    const ToggleCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // The casts give both branches of the conditional the common type PadWindow*; pressed and
    // other are always opposite pads.
    PadWindow* pressed = c.large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();
    PadWindow* other = c.large ? static_cast<PadWindow*>(fw::instance<Pad>()) : fw::instance<BigPad>();

    // The first click puts the button down. The pad is expected to press the same button on the
    // other pad and open the matching window.
    toggleOf(pressed, c.about)->click();

    EXPECT_TRUE(toggleOf(pressed, c.about)->Value());
    EXPECT_TRUE(toggleOf(other, c.about)->Value());
    ASSERT_TRUE(windowOpen(c.about));
    // A QPointer becomes null once the window is deleted, so the closing check below can wait for
    // that instead of holding a dangling pointer.
    QPointer<fw::Window> window = openWindow(c.about);
    EXPECT_TRUE(window->isVisible());
    // NoQuit is expected to be set only while the Prefs window is open, never for the About
    // window.
    EXPECT_EQ(Globals::NoQuit, !c.about);
    EXPECT_FALSE(toggleOf(pressed, !c.about)->Value()) << "the other button of the pad";

    toggleOf(pressed, c.about)->click();

    EXPECT_FALSE(windowOpen(c.about));
    // The window may be deleted after the click returns, so the test waits for the pointer to
    // become null.
    EXPECT_TRUE(waitFor([&] { return window.isNull(); }));
    EXPECT_FALSE(toggleOf(pressed, c.about)->Value());
    EXPECT_FALSE(toggleOf(other, c.about)->Value());
    EXPECT_FALSE(Globals::NoQuit);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowToggleTest, testing::ValuesIn(toggleCases), caseName<ToggleCase>);

TEST_P(WindowToggleTest, ReleasingWhenTheWindowIsNotOpenMakesNoWindow)
{
    const ToggleCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    PadWindow* pressed = c.large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();
    PadWindow* other = c.large ? static_cast<PadWindow*>(fw::instance<Pad>()) : fw::instance<BigPad>();
    // setValue puts both buttons down without opening a window, so the click below is a release
    // while nothing is open.
    toggleOf(pressed, c.about)->setValue(true);
    toggleOf(other, c.about)->setValue(true);

    toggleOf(pressed, c.about)->click();

    EXPECT_FALSE(windowOpen(c.about));
    // The release still lifts the other pad's button even though there was no window to close.
    EXPECT_FALSE(toggleOf(other, c.about)->Value());
    EXPECT_FALSE(Globals::NoQuit);
}

class PreferencesCommandTest : public SettingsTest, public testing::WithParamInterface<int> {};

// Shown in front of the small pad, whichever pad is in use; only the small
// pad's Prefs button goes down, also when the window is open already.
TEST_P(PreferencesCommandTest, ShowsTheWindowAndPressesOnlyTheSmallPadsButton)
{
    // 1 makes the small pad the one in use and 2 the large one, as in padInUse.
    Globals::PadSize = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());

    app.runMenuCommand(QStringLiteral("Preferences"));

    ASSERT_TRUE(fw::isOpen<Prefs>());
    Prefs* prefs = fw::instance<Prefs>();
    EXPECT_TRUE(prefs->isVisible());
    EXPECT_TRUE(fw::instance<Pad>()->PrefsButton->Value());
    EXPECT_FALSE(fw::instance<BigPad>()->PrefsButton->Value());
    // The small pad is visible only when it is the pad in use.
    EXPECT_EQ(fw::instance<Pad>()->isVisible(), GetParam() == 1) << "the command shows no pad";

    // The button is lifted by hand, so the second command must press it again while the window is
    // already open.
    fw::instance<Pad>()->PrefsButton->setValue(false);
    app.runMenuCommand(QStringLiteral("Preferences"));

    // A second command brings up the same Prefs window and does not make another.
    EXPECT_EQ(fw::instance<Prefs>(), prefs);
    EXPECT_TRUE(fw::instance<Pad>()->PrefsButton->Value());
    EXPECT_FALSE(fw::instance<BigPad>()->PrefsButton->Value());
}

// Names the two instances SmallPad and LargePad after the pad in use.
INSTANTIATE_TEST_SUITE_P(PadInUse, PreferencesCommandTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& p) { return p.param == 1 ? "SmallPad" : "LargePad"; });

class AboutCommandTest : public SettingsTest {};

TEST_F(AboutCommandTest, ShowsTheWindowAndLeavesBothAboutButtonsAlone)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());

    app.runMenuCommand(QStringLiteral("AboutMenu"));

    ASSERT_TRUE(fw::isOpen<AboutWindow>());
    AboutWindow* about = fw::instance<AboutWindow>();
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(fw::instance<Pad>()->AboutButton->Value());
    EXPECT_FALSE(fw::instance<BigPad>()->AboutButton->Value());

    // Repeating the command keeps the one About window already open.
    app.runMenuCommand(QStringLiteral("AboutMenu"));
    EXPECT_EQ(fw::instance<AboutWindow>(), about);
}

}  // namespace
