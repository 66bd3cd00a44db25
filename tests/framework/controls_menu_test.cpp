// The context menu made from the menu tree: commands by name, standard
// editing in the focused field, what it shows.

#include "controls_testwindow.h"
#include "support/xinput.h"
#include "framework/Application.h"
#include "framework/ContextMenu.h"
#include "framework/Menu.h"
#include "framework/controls/TextField.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every item made here has auto-enable on and an optional shortcut text, empty by default, and is
// passed straight to Append.
fw::MenuItem* item(const QString& name, const QString& text, const QString& shortcut = {})
{
    auto* made = new fw::MenuItem(name, text);
    made->setKeyboardShortcut(shortcut);
    made->setAutoEnable(true);
    return made;
}

// The program's menus: an empty File menu, the Edit menu with a separator
// first, the editing items and the application's About item.
class MenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        bar.Append(item("FileMenu", "&File"));
        bar.Append(item("EditMenu", "&Edit"));
        // Child finds a direct child by name, so the editing items go into the Edit menu just
        // appended to the bar.
        fw::MenuItem* edit = bar.Child("EditMenu");
        // An item whose text is "-" is a separator, as the tree test checks.
        edit->Append(item("UntitledMenu0", "-"));
        edit->Append(item("EditCut", "Cut", "Cmd+X"));
        edit->Append(item("EditCopy", "Copy", "Cmd+C"));
        edit->Append(item("EditPaste", "Paste", "Cmd+V"));
        // AppleMenuItem marks an application item, which the context menu moves to the end after a
        // separator.
        edit->Append(new fw::AppleMenuItem("AboutMenu", "About Corvane..."));
        // Commands are bound by item name; this one records its name each time it runs.
        application.bindMenuCommand("AboutMenu", [this] {
            commandsRun.push_back("AboutMenu");
            return false;
        });
        // The application is registered globally so the menu can reach bound commands; TearDown
        // unregisters it before the fixture is destroyed.
        fw::registerApplication(&application);
    }
    void TearDown() override { fw::registerApplication(nullptr); }

    // Matches the visible text, including any & mnemonic; null when no action matches.
    static QAction* actionNamed(const QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    fw::MenuBar bar;
    fw::Application application;
    std::vector<QString> commandsRun;
};

TEST_F(MenuTest, TreeIsReachedByNameAndIndex)
{
    // Item takes a zero-based index and gives null outside 0..Count-1, as 2 and -1 show for a bar
    // of two menus.
    EXPECT_EQ(bar.Count(), 2);
    EXPECT_EQ(bar.Item(1), bar.Child("EditMenu"));
    EXPECT_EQ(bar.Item(2), nullptr);
    EXPECT_EQ(bar.Item(-1), nullptr);
    // Five Edit items: the separator, Cut, Copy, Paste and the About item.
    EXPECT_EQ(bar.Child("EditMenu")->Count(), 5);
    EXPECT_EQ(bar.Child("EditCut"), nullptr) << "Child looks at the menu's own items only";
    EXPECT_TRUE(bar.Child("EditMenu")->Item(0)->isSeparator());
}

TEST_F(MenuTest, ShowsTheMenusWithItemsAndTheApplicationItemsLast)
{
    // With no parent given, the caller deletes the menu, here through unique_ptr.
    std::unique_ptr<QMenu> menu(fw::buildContextMenu(bar));
    const QList<QAction*> top = menu->actions();
    // Three entries: the Edit submenu, a separator, and the About item taken out of Edit.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), "&Edit") << "the empty File menu is left out";
    EXPECT_TRUE(top[1]->isSeparator());
    EXPECT_EQ(top[2]->text(), "About Corvane...");

    const QMenu* edit = top[0]->menu();
    ASSERT_NE(edit, nullptr);
    QStringList texts;
    for (const QAction* action : edit->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Edit keeps its leading separator and the three editing items; About no longer appears in it.
    EXPECT_EQ(texts, (QStringList{"-", "Cut", "Copy", "Paste"}));
    // Cmd in a shortcut text becomes Control, so Cmd+X gives Ctrl+X.
    EXPECT_EQ(actionNamed(edit, "Cut")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(actionNamed(edit, "Paste")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
}

TEST_F(MenuTest, PersonsChoiceRunsTheCommandBoundToTheItemsName)
{
    ScopedTestWindow window(nullptr);
    ASSERT_TRUE(showOnScreen(window.get()));
    // QPointer turns null once the menu is deleted, so the test can watch it delete itself without
    // holding a dangling pointer.
    QPointer<QMenu> menu = fw::buildContextMenu(bar, window.get());
    menu->popup(window->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));

    QAction* about = actionNamed(menu, "About Corvane...");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isEnabled());
    ASSERT_TRUE(clickAt(menu, menu->actionGeometry(about).center()));
    ASSERT_TRUE(waitFor([&] { return !commandsRun.empty(); }));
    // The command that ran is named after the item, not after its text.
    EXPECT_EQ(commandsRun, std::vector<QString>{"AboutMenu"});
    EXPECT_TRUE(waitFor([&] { return menu.isNull(); })) << "the menu deletes itself once closed";
}

TEST_F(MenuTest, EditItemsWorkOnTheFocusedFieldAndAreEnabledOnlyWhenTheyCan)
{
    fw::TextField* field = nullptr;
    ScopedTestWindow window([&](TestWindow& w) { field = w.add<fw::TextField>("LogoName", {10, 10, 120, 22}); });
    ASSERT_TRUE(showOnScreen(window.get()));
    // With no selection, Cut and Copy have nothing to act on while Paste has the clipboard text.
    field->setText("Logo");
    field->setFocus();
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    // Pasting "Still" at the cursor after "Logo" gives "LogoStill".
    QApplication::clipboard()->setText("Still");

    {
        // Each block builds its own menu after the field's state for that block is set.
        std::unique_ptr<QMenu> menu(fw::buildContextMenu(bar));
        const QMenu* edit = menu->actions().front()->menu();
        EXPECT_FALSE(actionNamed(edit, "Cut")->isEnabled()) << "nothing selected";
        EXPECT_FALSE(actionNamed(edit, "Copy")->isEnabled());
        ASSERT_TRUE(actionNamed(edit, "Paste")->isEnabled());
        actionNamed(edit, "Paste")->trigger();
        EXPECT_EQ(field->Text(), "LogoStill");
    }
    {
        // Selecting all makes Cut available; cutting moves the whole "LogoStill" onto the
        // clipboard.
        field->selectAll();
        std::unique_ptr<QMenu> menu(fw::buildContextMenu(bar));
        QAction* cut = actionNamed(menu->actions().front()->menu(), "Cut");
        ASSERT_TRUE(cut->isEnabled());
        cut->trigger();
        EXPECT_EQ(field->Text(), "");
        EXPECT_EQ(QApplication::clipboard()->text(), "LogoStill");
    }
    // Standard editing ran without calling any bound command.
    EXPECT_TRUE(commandsRun.empty());
}

TEST_F(MenuTest, BoundCommandTakesPrecedenceOverStandardEditing)
{
    // No field has focus in this test, yet Copy is enabled because a command is bound to its name,
    // and triggering it runs that command.
    application.bindMenuCommand("EditCopy", [this] {
        commandsRun.push_back("EditCopy");
        return true;
    });
    std::unique_ptr<QMenu> menu(fw::buildContextMenu(bar));
    QAction* copy = actionNamed(menu->actions().front()->menu(), "Copy");
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(commandsRun, std::vector<QString>{"EditCopy"});
}

}  // namespace
