/*
 * Tests the window group, which holds a level and applies it to every window added: at the pop-up
 * menu level a window bypasses the window manager and takes no focus, and the normal level takes
 * those hints off again. LevelForKey maps keys to levels, floating only key 11. Checks read both
 * the widget's flags and the X server's view of the native window, before and after showing, and
 * the group must survive windows already destroyed.
 */
#include "ColourWindow.h"
#include "XWindowFacts.h"

#include "desktop/WindowGroup.h"
#include "framework/Exceptions.h"
#include "support/display.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using desktop::WindowGroup;

std::shared_ptr<WindowGroup> popUpMenuGroup()
{
    // A new group starts at the normal level, so the pop-up level is set here explicitly.
    auto group = WindowGroup::create(0);
    group->setLevel(WindowGroup::LevelForKey(WindowGroup::PopUpMenuLevelKey));
    return group;
}

TEST(WindowGroup, LevelForKeyFloatsOnlyThePopUpMenuKey)
{
    // Only key 11 floats; its neighbours 10 and 12, negative keys and large keys all fall back to
    // normal.
    EXPECT_GT(WindowGroup::LevelForKey(11), WindowGroup::NormalLevel);
    EXPECT_EQ(WindowGroup::LevelForKey(11), WindowGroup::PopUpMenuLevel);
    for (int key : {-1, 0, 4, 5, 10, 12, 1000})
        EXPECT_EQ(WindowGroup::LevelForKey(key), WindowGroup::NormalLevel) << key;
}

TEST(WindowGroup, StartsAtTheNormalLevelAndKeepsTheLevelSet)
{
    auto group = WindowGroup::create(0);
    EXPECT_EQ(group->Level(), WindowGroup::NormalLevel);
    group->setLevel(WindowGroup::PopUpMenuLevel);
    EXPECT_EQ(group->Level(), WindowGroup::PopUpMenuLevel);
}

// An output window: frameless, over the whole secondary screen.
TEST(WindowGroup, OutputWindowBypassesTheWindowManagerOverTheWholeScreen)
{
    // Run both ways, so the flags must come out the same whether the window was shown before
    // joining or not.
    for (bool shownBefore : {true, false}) {
        SCOPED_TRACE(shownBefore ? "shown before" : "hidden before");
        ColourWindow below(Qt::green, QRect(1300, 20, 100, 100));
        ASSERT_TRUE(below.showOnScreen());

        QWidget output(nullptr, Qt::FramelessWindowHint);
        output.setGeometry(secondaryMonitorGeometry);
        QPalette red = output.palette();
        red.setColor(QPalette::Window, Qt::red);
        output.setPalette(red);
        output.setAutoFillBackground(true);
        if (shownBefore)
            output.show();

        auto group = popUpMenuGroup();
        // Joining keeps visibility and geometry as they were; a hidden window stays hidden.
        group->addWindow(&output);

        const Qt::WindowFlags flags = output.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(output.testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_EQ(output.isVisible(), shownBefore);
        EXPECT_EQ(output.geometry(), secondaryMonitorGeometry);

        output.show();
        const XWindowFacts facts(output);
        ASSERT_TRUE(waitFor([&] { return facts.viewable(); }));
        // The bypass hint becomes override-redirect on the X side, so no window manager places or
        // decorates the window.
        EXPECT_TRUE(facts.overrideRedirect());
        EXPECT_EQ(facts.geometry(), secondaryMonitorGeometry);
        // Red at 1350,70, inside the green window, shows the output is stacked above it.
        EXPECT_TRUE(waitFor([&] { return ColourWindow::colourAt({1350, 70}) == qRgb(255, 0, 0); }));
        EXPECT_FALSE(output.hasFocus());
    }
}

// A pad: a window with a title bar floats out of the window manager's hands
// too, since only then does it stay above a focused full-screen window.
TEST(WindowGroup, PadAlsoBypassesTheWindowManagerWhereItStands)
{
    QWidget pad;
    pad.setGeometry(200, 200, 142, 300);
    pad.show();
    ASSERT_TRUE(waitFor([&] { return XWindowFacts(pad).viewable(); }));

    auto group = popUpMenuGroup();
    group->addWindow(&pad);

    const Qt::WindowFlags flags = pad.windowFlags();
    // Only hint bits are added; the window type stays a plain Window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(pad.isVisible());
    EXPECT_EQ(pad.geometry(), QRect(200, 200, 142, 300));

    const XWindowFacts facts(pad);
    ASSERT_TRUE(waitFor([&] { return facts.viewable(); }));
    EXPECT_TRUE(facts.overrideRedirect());
    EXPECT_EQ(facts.geometry(), QRect(200, 200, 142, 300));
}

TEST(WindowGroup, SetLevelMovesTheWindowsAlreadyInTheGroup)
{
    QWidget pad;
    QWidget output(nullptr, Qt::FramelessWindowHint);
    auto group = popUpMenuGroup();
    group->addWindow(&pad);
    group->addWindow(&output);

    // Dropping to normal takes the bypass and stay-on-top hints off but keeps the frameless hint
    // the output had from the start.
    group->setLevel(WindowGroup::NormalLevel);
    EXPECT_EQ(pad.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(pad.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(pad.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_FALSE(output.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(output.windowFlags().testFlag(Qt::FramelessWindowHint));

    // Raising again puts the hint back on both windows.
    group->setLevel(WindowGroup::PopUpMenuLevel);
    EXPECT_TRUE(pad.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(output.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
}

TEST(WindowGroup, OutlivesItsWindowsAndRefusesNoWindow)
{
    auto group = popUpMenuGroup();
    {
        // Destroyed while still in the group; the later setLevel must not touch it.
        QWidget gone;
        group->addWindow(&gone);
    }
    group->setLevel(WindowGroup::NormalLevel);
    EXPECT_THROW(group->addWindow(nullptr), fw::NilObjectException);
}

}  // namespace
