// BevelButton: toggle and push behaviour under a person's clicks, Value set
// from code, failures in its Action handler, and its look.

#include "controls_testwindow.h"
#include "support/xinput.h"
#include "framework/Dispatch.h"
#include "framework/Exceptions.h"
#include "framework/controls/BevelButton.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BevelButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ScopedTestWindow>([this](TestWindow& w) {
            toggle = w.add<fw::BevelButton>(QStringLiteral("Toggle"), {36, 113, 62, 33});
            toggle->setButtonType(fw::BevelButton::Toggle);
            toggle->setCaption(QStringLiteral("Freeze"));
            toggle->onAction = [this] { valuesSeenByAction.push_back(toggle->Value()); };
            push = w.add<fw::BevelButton>(QStringLiteral("Push"), {103, 136, 16, 16});
            push->setButtonType(fw::BevelButton::Push);
            push->setCaption(QStringLiteral("+"));
            push->onAction = [this] { valuesSeenByAction.push_back(push->Value()); };
        });
        ASSERT_TRUE(showOnScreen(window->get()));
    }
    void TearDown() override
    {
        window.reset();
        fw::resetUnhandledFailureHandler();
    }

    std::unique_ptr<ScopedTestWindow> window;
    fw::BevelButton* toggle = nullptr;
    fw::BevelButton* push = nullptr;
    std::vector<bool> valuesSeenByAction;
};

TEST_F(BevelButtonTest, ValueSetFromCodeRaisesNoAction)
{
    toggle->setValue(true);
    EXPECT_TRUE(toggle->Value());
    toggle->setValue(false);
    EXPECT_FALSE(toggle->Value());
    EXPECT_TRUE(valuesSeenByAction.empty());
}

TEST_F(BevelButtonTest, EachClickFlipsAToggleThenRaisesOneAction)
{
    for (bool expected : {true, false, true}) {
        const std::size_t before = valuesSeenByAction.size();
        ASSERT_TRUE(clickAt(toggle));
        ASSERT_TRUE(waitFor([&] { return valuesSeenByAction.size() > before; }));
        EXPECT_EQ(valuesSeenByAction.size(), before + 1);
        EXPECT_EQ(valuesSeenByAction.back(), expected) << "Value when the Action ran";
        EXPECT_EQ(toggle->Value(), expected);
    }
}

TEST_F(BevelButtonTest, ValueTheActionSetsIsTheValueThatStays)
{
    // The pads' handlers put the pressed button itself up or down again.
    toggle->onAction = [this] {
        valuesSeenByAction.push_back(toggle->Value());
        toggle->setValue(false);
    };
    ASSERT_TRUE(clickAt(toggle));
    ASSERT_TRUE(waitFor([&] { return valuesSeenByAction.size() == 1; }));
    EXPECT_TRUE(valuesSeenByAction.front());
    EXPECT_FALSE(toggle->Value());
}

TEST_F(BevelButtonTest, PushButtonKeepsNoState)
{
    push->setValue(true);
    EXPECT_FALSE(push->Value());
    ASSERT_TRUE(clickAt(push));
    ASSERT_TRUE(waitFor([&] { return valuesSeenByAction.size() == 1; }));
    EXPECT_FALSE(valuesSeenByAction.front());
    EXPECT_FALSE(push->Value());
}

TEST_F(BevelButtonTest, ClickLeavesTheKeyboardFocusWhereItWas)
{
    EXPECT_EQ(toggle->focusPolicy(), Qt::NoFocus);
    ASSERT_TRUE(clickAt(toggle));
    ASSERT_TRUE(waitFor([&] { return valuesSeenByAction.size() == 1; }));
    EXPECT_FALSE(toggle->hasFocus());
}

TEST_F(BevelButtonTest, MouseDownHandlerThatKeepsThePressStopsTheAction)
{
    int mouseDowns = 0;
    toggle->onMouseDown = [&](int, int) {
        ++mouseDowns;
        return true;
    };
    ASSERT_TRUE(clickAt(toggle));
    // The X server delivers in order: once the push button's click is in, so
    // is the toggle's release.
    ASSERT_TRUE(clickAt(push));
    ASSERT_TRUE(waitFor([&] { return valuesSeenByAction.size() == 1; }));
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_FALSE(toggle->Value());
}

TEST_F(BevelButtonTest, FailureInActionReachesTheUnhandledFailureHandlerAndTheLoopGoesOn)
{
    std::vector<std::string> failures;
    fw::setUnhandledFailureHandler([&](const std::string& what) { failures.push_back(what); });
    toggle->onAction = [] { throw fw::NilObjectException("no picture"); };

    ASSERT_TRUE(clickAt(toggle));
    ASSERT_TRUE(waitFor([&] { return failures.size() == 1; }));
    EXPECT_NE(failures.front().find("NilObjectException"), std::string::npos);
    EXPECT_NE(failures.front().find("no picture"), std::string::npos);

    // The event loop survived: the next click is handled as usual.
    toggle->onAction = [this] { valuesSeenByAction.push_back(toggle->Value()); };
    ASSERT_TRUE(clickAt(toggle));
    ASSERT_TRUE(waitFor([&] { return valuesSeenByAction.size() == 1; }));
    EXPECT_FALSE(valuesSeenByAction.front());
}

int lightness(const QImage& image, QPoint at) { return QColor(image.pixel(at)).lightness(); }

TEST_F(BevelButtonTest, DownToggleLooksDarkerThanUpAndKeepsItsCaptionReadable)
{
    const QPoint corner(4, 4);
    const QImage up = toggle->grab().toImage();
    toggle->setValue(true);
    const QImage down = toggle->grab().toImage();
    EXPECT_LT(lightness(down, corner) + 30, lightness(up, corner));

    // The caption is drawn: some pixels are near the black text colour.
    int dark = 0;
    for (int y = 0; y < down.height(); ++y)
        for (int x = 0; x < down.width(); ++x)
            dark += lightness(down, {x, y}) < 60;
    EXPECT_GT(dark, 10);
}

TEST_F(BevelButtonTest, TextStyleSizesInLayoutPixelsAndFallsBackForMissingFonts)
{
    toggle->setTextFont(QStringLiteral("arial"));
    toggle->setTextSize(12);
    toggle->setBold(true);
    const QFontInfo shown(toggle->font());
    EXPECT_EQ(shown.pixelSize(), 12);
    EXPECT_TRUE(shown.bold());
    EXPECT_FALSE(shown.family().isEmpty());

    push->setTextFont(QStringLiteral("System"));
    push->setTextSize(9);
    EXPECT_EQ(QFontInfo(push->font()).pixelSize(), 9);
    EXPECT_EQ(push->font().family(), QApplication::font().family());
}

}  // namespace
