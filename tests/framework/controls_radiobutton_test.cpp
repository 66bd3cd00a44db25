// RadioButton groups inside GroupBoxes, and what raises their Action.

#include "controls_testwindow.h"
#include "support/xinput.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/RadioButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Two group boxes with two radio buttons each, as the preferences window has
// one: the array Ratio in the first, Other in the second.
class RadioButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ScopedTestWindow>([this](TestWindow& w) {
            box = w.add<fw::GroupBox>(QStringLiteral("GroupBox1"), {260, 206, 100, 88});
            box->setCaption(QStringLiteral("Aspect Ratio"));
            box->setTextSize(17);
            box->setBold(true);
            auto* other = w.add<fw::GroupBox>(QStringLiteral("GroupBox2"), {20, 206, 100, 88});
            for (int index : {0, 1}) {
                ratio[index] = w.add<fw::RadioButton>(QStringLiteral("Ratio"), {276, 234 + 26 * index, 68, 20}, index);
                box->adopt(*ratio[index]);
                ratio[index]->setCaption(index == 0 ? QStringLiteral("4x3") : QStringLiteral("16x9"));
                ratio[index]->onAction = [this, index] { actions.push_back(index); };
                others[index] = w.add<fw::RadioButton>(QStringLiteral("Other"), {30, 234 + 26 * index, 68, 20}, index);
                other->adopt(*others[index]);
            }
            ratio[0]->setValue(true);
            others[1]->setValue(true);
        });
        ASSERT_TRUE(showOnScreen(window->get()));
    }

    std::unique_ptr<ScopedTestWindow> window;
    fw::GroupBox* box = nullptr;
    fw::RadioButton* ratio[2] = {};
    fw::RadioButton* others[2] = {};
    std::vector<int> actions;
};

TEST_F(RadioButtonTest, AdoptedControlsKeepTheirPlaceInTheWindow)
{
    for (int index : {0, 1}) {
        EXPECT_EQ(ratio[index]->Left(), 276);
        EXPECT_EQ(ratio[index]->Top(), 234 + 26 * index);
        EXPECT_EQ(ratio[index]->widget()->parentWidget()->objectName(), QStringLiteral("GroupBox1"));
    }
    ratio[1]->setTop(270);
    EXPECT_EQ(ratio[1]->Top(), 270);
    EXPECT_EQ(ratio[1]->widget()->mapTo((*window).get(), QPoint(0, 0)), QPoint(276, 270));
}

TEST_F(RadioButtonTest, AdoptedControlsKeepTheirOwnFontNotTheTitles)
{
    EXPECT_TRUE(box->font().bold());
    EXPECT_FALSE(ratio[0]->font().bold());
    EXPECT_NE(ratio[0]->font().pixelSize(), 17);
}

TEST_F(RadioButtonTest, OneSelectedPerGroupBox)
{
    ratio[1]->setValue(true);
    EXPECT_FALSE(ratio[0]->Value());
    EXPECT_TRUE(ratio[1]->Value());
    // The other group is its own.
    EXPECT_TRUE(others[1]->Value());

    // The selected button cannot be deselected on its own.
    ratio[1]->setValue(false);
    EXPECT_TRUE(ratio[1]->Value());
}

TEST_F(RadioButtonTest, ActionWhenAButtonBecomesSelectedByClickOrCode)
{
    EXPECT_EQ(actions, std::vector<int>{0}) << "selected from code while the window was made";
    actions.clear();
    ASSERT_TRUE(clickAt(ratio[1]));
    ASSERT_TRUE(waitFor([this] { return !actions.empty(); }));
    EXPECT_TRUE(ratio[1]->Value());
    EXPECT_FALSE(ratio[0]->Value());

    // Clicking the selected button changes nothing and raises nothing; the X
    // server's order makes the next click a barrier.
    ASSERT_TRUE(clickAt(ratio[1]));
    ASSERT_TRUE(clickAt(ratio[0]));
    ASSERT_TRUE(waitFor([this] { return actions.size() >= 2; }));

    ratio[1]->setValue(true);
    EXPECT_EQ(actions, (std::vector<int>{1, 0, 1}));
}

}  // namespace
