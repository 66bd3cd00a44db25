// PushButton: which keys press it, wherever the focus is in its window.

#include "controls_testwindow.h"
#include "support/xinput.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row per case: the roles the button gets, the xdotool key name sent, and whether that key
// should raise the Action.
struct KeyCase {
    const char* name;
    bool isDefault;
    bool isCancel;
    const char* key;
    bool presses;
};

// gtest prints a parameter through PrintTo, so failures show the case's name instead of the
// struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class PushButtonKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(PushButtonKeyTest, PressedByItsKeyOnly)
{
    const KeyCase& c = GetParam();
    fw::PushButton* ok = nullptr;
    fw::TextField* field = nullptr;
    int actions = 0;
    ScopedTestWindow window([&](TestWindow& w) {
        ok = w.add<fw::PushButton>("PushButton1", {233, 129, 72, 20});
        ok->setCaption("OK");
        ok->setTextSize(12);
        // Roles given and taken back leave no key behind.
        ok->setDefault(true);
        ok->setCancel(true);
        ok->setDefault(c.isDefault);
        ok->setCancel(c.isCancel);
        ok->onAction = [&] { ++actions; };
        field = w.add<fw::TextField>("LogoName", {10, 10, 80, 20});
    });
    ASSERT_TRUE(showOnScreen(window.get()));
    // Clicking the field moves the focus there, so the key arrives while another widget holds it.
    ASSERT_TRUE(clickAt(field));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));

    // The xdotool key names used are Return, the keypad's KP_Enter and Escape.
    ASSERT_TRUE(xdotool({"key", c.key}));
    if (c.presses) {
        EXPECT_TRUE(waitFor([&] { return actions == 1; }));
    } else {
        // A character typed after the key is a barrier: once it is in, so is
        // the key.
        ASSERT_TRUE(typeText("x"));
        ASSERT_TRUE(waitFor([&] { return field->Text().endsWith('x'); }));
        // Checked only after the barrier, so a late press would already have been counted.
        EXPECT_EQ(actions, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachRole, PushButtonKeyTest,
    testing::Values(KeyCase{"DefaultByReturn", true, false, "Return", true},
                    KeyCase{"DefaultByEnter", true, false, "KP_Enter", true},
                    KeyCase{"CancelByEscape", false, true, "Escape", true},
                    KeyCase{"PlainNotByReturn", false, false, "Return", false},
                    KeyCase{"DefaultNotByEscape", true, false, "Escape", false}),
    [](const testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

}  // namespace
