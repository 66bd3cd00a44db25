// TextField: the character limit and TextChange, under a person's typing.

#include "controls_testwindow.h"
#include "support/xinput.h"
#include "framework/controls/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each test gets a window with two fields. The first is limited to 7 characters and records its
// text at every TextChange. The second only exists so a click can take the focus away from the
// first.
class TextFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ScopedTestWindow>([this](TestWindow& w) {
            field = w.add<fw::TextField>(QStringLiteral("LogoName"), {251, 3, 60, 20});
            field->setTextSize(12);
            field->setLimitText(7);
            // The handler reads Text() inside the event, so textsSeen holds the text as it stood
            // after each change, in the order the changes came.
            field->onTextChange = [this] { textsSeen.push_back(field->Text()); };
            // Once `other` has the focus, every earlier keystroke has been handled. The tests wait
            // on that focus before they check what the first field holds.
            other = w.add<fw::TextField>(QStringLiteral("StillName"), {251, 154, 60, 20});
        });
        // Every test drives real pointer and key input, so the test stops here if the window never
        // comes on screen.
        ASSERT_TRUE(showOnScreen(window->get()));
    }

    std::unique_ptr<ScopedTestWindow> window;
    fw::TextField* field = nullptr;
    fw::TextField* other = nullptr;
    std::vector<QString> textsSeen;
};

TEST_F(TextFieldTest, TypingStopsAtTheLimitAndEachKeystrokeRaisesTextChange)
{
    ASSERT_TRUE(clickAt(field));
    ASSERT_TRUE(waitFor([this] { return field->hasFocus(); }));
    // "Presenter" has 9 characters. With the limit at 7, the last two keystrokes ("e" and "r")
    // must be dropped, leaving "Present".
    ASSERT_TRUE(typeText(QStringLiteral("Presenter")));
    ASSERT_TRUE(waitFor([this] { return field->Text() == QStringLiteral("Present"); }));
    // Every keystroke is in once a click that follows them has moved the
    // focus: the X server delivers in order.
    ASSERT_TRUE(clickAt(other));
    ASSERT_TRUE(waitFor([this] { return other->hasFocus(); }));
    EXPECT_EQ(field->Text(), QStringLiteral("Present"));
    // There is one entry per accepted keystroke. The two refused keystrokes must raise no
    // TextChange, so "Present" appears only once.
    const std::vector<QString> expected{"P", "Pr", "Pre", "Pres", "Prese", "Presen", "Present"};
    EXPECT_EQ(textsSeen, expected);
}

TEST_F(TextFieldTest, TextFromCodeRaisesTextChangeAndStaysWhole)
{
    // Text set from code ignores the limit: "Background" has 10 characters and stays whole.
    field->setText(QStringLiteral("Logo"));
    field->setText(QStringLiteral("Background"));
    EXPECT_EQ(field->Text(), QStringLiteral("Background"));
    field->setText(QStringLiteral("Slides"));
    EXPECT_EQ(textsSeen, (std::vector<QString>{"Logo", "Background", "Slides"}));
}

// A text longer than the limit came from code: typing can shorten it, never
// lengthen it, and the cursor stays where the person put it.
TEST_F(TextFieldTest, TypingNeverLengthensATextBeyondTheLimit)
{
    field->setText(QStringLiteral("Presentation"));
    ASSERT_TRUE(clickAt(field));
    ASSERT_TRUE(waitFor([this] { return field->hasFocus(); }));
    // Trace: "Presentation" has 12 characters. End then "x" would make 13, so "x" is refused. Home
    // and two Deletes leave "esentation" (10). An "a" at the start would make 11, so it is refused
    // too.
    ASSERT_TRUE(xdotool({"key", "End", "x", "Home", "Delete", "Delete", "a"}));
    ASSERT_TRUE(clickAt(other));
    ASSERT_TRUE(waitFor([this] { return other->hasFocus(); }));
    EXPECT_EQ(field->Text(), QStringLiteral("esentation"));

    ASSERT_TRUE(clickAt(field));
    ASSERT_TRUE(waitFor([this] { return field->hasFocus(); }));
    // ctrl+a selects the whole text, so the typing replaces it, and the new text again stops at 7
    // characters.
    ASSERT_TRUE(xdotool({"key", "ctrl+a"}));
    ASSERT_TRUE(typeText(QStringLiteral("Presenter")));
    ASSERT_TRUE(waitFor([this] { return field->Text() == QStringLiteral("Present"); }));
    ASSERT_TRUE(clickAt(other));
    ASSERT_TRUE(waitFor([this] { return other->hasFocus(); }));
    EXPECT_EQ(field->Text(), QStringLiteral("Present"));
}

TEST_F(TextFieldTest, WithoutALimitTypingHasNone)
{
    // A limit of 0 means no limit, so all 9 typed characters go in.
    field->setLimitText(0);
    ASSERT_TRUE(clickAt(field));
    ASSERT_TRUE(waitFor([this] { return field->hasFocus(); }));
    ASSERT_TRUE(typeText(QStringLiteral("Presenter")));
    ASSERT_TRUE(waitFor([this] { return field->Text() == QStringLiteral("Presenter"); }));
}

}  // namespace
