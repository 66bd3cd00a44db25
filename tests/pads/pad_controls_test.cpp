// The pads' controls: made in each pad's own order, yet every light and
// input button ends with its own index and row; moved for the aspect ratio;
// captions and the preview timer set when a pad opens.

#include "PadsFixture.h"

#include "Globals.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "LED2" for LED 2, "Canvas1" for a control outside an array.
std::vector<std::string> creationOrder(const fw::Window& window)
{
    // One entry per control in the order controls() yields them; a negative index adds no suffix.
    std::vector<std::string> names;
    for (const fw::Control* control : window.controls())
        names.push_back(control->Name().toStdString() +
                        (control->Index() >= 0 ? std::to_string(control->Index()) : std::string()));
    return names;
}

// The widget a test tool finds by name and index.
QWidget* findControl(const QWidget& window, const QString& name, int index)
{
    // findChildren matches the object name, then the first child whose "index" property converts
    // to the wanted index wins.
    for (QWidget* child : window.findChildren<QWidget*>(name))
        if (child->property("index").toInt() == index)
            return child;
    // Null when nothing matches, so the row test's comparison with the array's pointer fails.
    return nullptr;
}

class PadControlsTest : public PadsFixture {};

TEST_F(PadControlsTest, EachPadMakesItsControlsInItsOwnOrder)
{
    openBothPads();

    // The small pad makes its lights in the order 2, 1, 0, 3 and its input buttons last, as 1, 0,
    // 3, 2, while the large pad pairs each light with its button, again as 1, 0, 3, 2; the row
    // test checks that neither order leaks into the indices.
    EXPECT_EQ(creationOrder(*fw::instance<Pad>()),
              (std::vector<std::string>{"LED2", "LED1", "LED0", "LED3", "Canvas1", "Timer1", "PrefsButton",
                                        "BevelButton1", "AboutButton", "InputButton1", "InputButton0",
                                        "InputButton3", "InputButton2"}));
    EXPECT_EQ(creationOrder(*fw::instance<BigPad>()),
              (std::vector<std::string>{"LED1", "InputButton1", "LED0", "InputButton0", "LED3", "InputButton3",
                                        "LED2", "InputButton2", "Canvas1", "Timer1", "PrefsButton",
                                        "BevelButton1", "AboutButton"}));
}

struct RowCase {
    const char* name;
    bool large;
    bool hdMode;
    // The button's left is always lightLeft + 8, so the button covers the right 4 pixels of the
    // 12-wide light.
    int lightLeft;
    int inputLeft;
    // Top of row 0; row i lies at firstRowTop + 38 * i, so for "Large" row 3 is at 261 + 114 =
    // 375.
    int firstRowTop;
};

// Lets gtest print a failing case by its name.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class PadRowsTest : public PadsFixture, public testing::WithParamInterface<RowCase> {};

// Rows 38 pixels apart; each button overlaps the right 4 pixels of its light.
TEST_P(PadRowsTest, EveryLightAndInputButtonHasItsOwnIndexAndRow)
{
    const RowCase& c = GetParam();
    // Set before the pads open, since the expected geometry differs by aspect ratio.
    Globals::HDmode = c.hdMode;
    openBothPads();
    // The upcast lets one body reach LED and InputButton on either pad.
    PadWindow* pad = c.large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();

    for (int i = 0; i < 4; ++i) {
        // Tags each failure with its row.
        SCOPED_TRACE(i);
        const int top = c.firstRowTop + 38 * i;
        EXPECT_EQ(pad->LED[i]->Index(), i);
        EXPECT_EQ(pad->InputButton[i]->Index(), i);
        // The name-and-index lookup must land on the same widget the array holds.
        EXPECT_EQ(findControl(*pad, "LED", i), pad->LED[i]);
        EXPECT_EQ(findControl(*pad, "InputButton", i), pad->InputButton[i]);
        EXPECT_EQ(pad->LED[i]->geometry(), QRect(c.lightLeft, top, 12, 33));
        EXPECT_EQ(pad->InputButton[i]->geometry(), QRect(c.inputLeft, top, 62, 33));
    }
    EXPECT_EQ(pad->InputButton[0]->Caption(), "Black");
    EXPECT_EQ(pad->InputButton[1]->Caption(), "Freeze");
}

// In wide mode the small pad's column moves right by 42, from 28 to 70. The large pad keeps its x,
// but its first row moves up 60, from 261 to 201.
INSTANTIATE_TEST_SUITE_P(Cases, PadRowsTest,
                         testing::Values(RowCase{"Small", false, false, 28, 36, 113},
                                         RowCase{"SmallWide", false, true, 70, 78, 113},
                                         RowCase{"Large", true, false, 220, 228, 261},
                                         RowCase{"LargeWide", true, true, 220, 228, 201}),
                         caseName<RowCase>);

struct SmallControlsCase {
    const char* name;
    bool large;
    bool hdMode;
    QRect preview;
    QPoint prefs;
    // Corner of BevelButton1, the size switch.
    QPoint sizeSwitch;
    QPoint about;
};

void PrintTo(const SmallControlsCase& c, std::ostream* os) { *os << c.name; }

class PadPreviewAndButtonsTest : public PadsFixture, public testing::WithParamInterface<SmallControlsCase> {};

TEST_P(PadPreviewAndButtonsTest, FollowTheAspectRatio)
{
    const SmallControlsCase& c = GetParam();
    Globals::HDmode = c.hdMode;
    openBothPads();
    PadWindow* pad = c.large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();

    EXPECT_EQ(pad->Canvas1->geometry(), c.preview);
    EXPECT_EQ(pad->PrefsButton->geometry(), QRect(c.prefs, QSize(28, 16)));
    EXPECT_EQ(pad->BevelButton1->geometry(), QRect(c.sizeSwitch, QSize(16, 16)));
    EXPECT_EQ(pad->AboutButton->geometry(), QRect(c.about, QSize(16, 16)));
}

// Wide mode widens the small preview from 128 to 171 and shortens the large one from 240 to 180.
// The buttons follow: the small pad's move right by 42, the large pad's move up 60, and in every
// case they stay 23 pixels apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadPreviewAndButtonsTest,
    testing::Values(SmallControlsCase{"Small", false, false, {6, 3, 128, 96}, {103, 113}, {103, 136}, {103, 159}},
                    SmallControlsCase{"SmallWide", false, true, {6, 3, 171, 96}, {145, 113}, {145, 136}, {145, 159}},
                    SmallControlsCase{"Large", true, false, {6, 5, 320, 240}, {295, 261}, {295, 284}, {295, 307}},
                    SmallControlsCase{"LargeWide", true, true, {6, 5, 320, 180}, {295, 201}, {295, 224}, {295, 247}}),
    caseName<SmallControlsCase>);

TEST_F(PadControlsTest, OpeningSetsTheLogoAndStillCaptionsFromTheSharedState)
{
    // The expected caption is "Café", so this text passes only if the bytes are read as UTF-8.
    Globals::LogoButtonText = "Caf\xc3\xa9";  // UTF-8 bytes
    // An empty shared text must yield an empty caption.
    Globals::StillButtonText.clear();

    openBothPads();

    // Both pads are checked, since each takes its captions from the same Globals.
    for (PadWindow* pad : {static_cast<PadWindow*>(fw::instance<Pad>()), static_cast<PadWindow*>(fw::instance<BigPad>())}) {
        EXPECT_EQ(pad->InputButton[2]->Caption(), QStringLiteral("Café"));
        EXPECT_EQ(pad->InputButton[3]->Caption(), QString());
    }
}

}  // namespace
