// MsgBox, OpenDialog and Keyboard: the real dialogs and keyboard, and the
// hooks tests put in their place.

#include "support/chooser.h"
#include "support/xinput.h"
#include "framework/Dialogs.h"
#include "framework/FileType.h"
#include "framework/Keyboard.h"
#include "framework/TestHooks.h"
#include "support/display.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace {

TEST(MsgBoxTest, ShowsTheTextAboveTheFloatingWindowsUntilDismissed)
{
    QString shown;
    bool staysOnTop = false;
    ModalAnswerer answerer([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // ASSERT_NE inside this void lambda returns from the lambda only, so on a wrong dialog
        // type the OK click below is skipped.
        ASSERT_NE(box, nullptr);
        shown = box->text();
        // The flag is read before clicking OK, while the box still exists.
        staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->button(QMessageBox::Ok)->click();
    });
    fw::MsgBox(QStringLiteral("Invalid LOGO graphic file!"));
    EXPECT_EQ(shown, QStringLiteral("Invalid LOGO graphic file!"));
    EXPECT_TRUE(staysOnTop);
}

TEST(MsgBoxTest, HookReceivesTheTextInstead)
{
    std::vector<QString> messages;
    // With a hook set, MsgBox hands the text to it and shows no dialog, so no ModalAnswerer is
    // needed here.
    fw::testhooks::setMsgBoxHook([&](const QString& text) { messages.push_back(text); });
    fw::MsgBox(QStringLiteral("Sorry, I am unable to open this file."));
    // Clearing with an empty function puts the real dialog back for later tests.
    fw::testhooks::setMsgBoxHook({});
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Sorry, I am unable to open this file.")});
}

// Fixture with a temporary folder holding one small PNG, an image/jpeg FileType, and an OpenDialog
// given its title, captions, prompt, filter and that folder as its start.
class OpenDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // A real image file must exist so that typing its path selects an existing file.
        ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("logo.png"))));
        jpeg.setName("image/jpeg");
        jpeg.setMacType(fw::FileType::anyType);
        jpeg.setMacCreator(fw::FileType::anyType);

        dialog.setTitle(QStringLiteral("Select a Graphic File"));
        dialog.setActionButtonCaption(QStringLiteral("Select"));
        dialog.setPromptText(QStringLiteral("Select the Graphic file to be used for the Logo."));
        dialog.setFilter("image/jpeg");
        // The folder path is converted with QFile::encodeName, the same local 8-bit form that
        // AbsolutePath is compared with later.
        dialog.setInitialDirectory(fw::GetFolderItem(QFile::encodeName(folder.path()).toStdString()));
    }
    // Resets the hook so a hook installed by one test cannot answer dialogs in the next.
    void TearDown() override { fw::testhooks::setOpenDialogHook({}); }

    QTemporaryDir folder;
    fw::FileType jpeg;
    fw::OpenDialog dialog;
};

TEST_F(OpenDialogTest, ShowsWhatTheProgramSetAndReturnsTheTypedFile)
{
    const QString path = folder.filePath(QStringLiteral("logo.png"));
    QString firstFilter;
    // The name filters are read from the live QFileDialog; the check below expects the first one
    // to include *.png even though the filter set asks for image/jpeg.
    ModalAnswerer filters([&](QWidget* shown) {
        if (auto* files = qobject_cast<QFileDialog*>(shown))
            firstFilter = files->nameFilters().value(0);
    });
    // ChooserPerson types the path, presses Return and records in seen() what the dialog showed.
    const ChooserPerson person(ChooserAnswer::TypedPathAndReturn, path);
    const fw::FolderItemPtr chosen = dialog.ShowModal();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->AbsolutePath(), QFile::encodeName(path).toStdString());
    const ChooserSeen& seen = person.seen();
    EXPECT_EQ(seen.title, QStringLiteral("Select a Graphic File"));
    EXPECT_EQ(seen.prompt, QStringLiteral("Select the Graphic file to be used for the Logo."));
    EXPECT_EQ(seen.acceptCaption, QStringLiteral("Select"));
    // Nothing in SetUp sets the reject caption, so it stays Cancel.
    EXPECT_EQ(seen.rejectCaption, QStringLiteral("Cancel"));
    EXPECT_EQ(seen.folder, QDir(folder.path()).absolutePath());
    EXPECT_TRUE(seen.staysOnTop);
    EXPECT_TRUE(firstFilter.contains(QStringLiteral("*.png"))) << firstFilter.toStdString();
}

// The same fixture runs once per ChooserAnswer, so each way of backing out is checked on an
// identical dialog.
class OpenDialogCancelTest : public OpenDialogTest, public testing::WithParamInterface<ChooserAnswer> {};

TEST_P(OpenDialogCancelTest, GivesNil)
{
    const ChooserPerson person(GetParam());
    EXPECT_EQ(dialog.ShowModal(), nullptr);
    // answered shows the dialog really appeared and was dismissed, so the null result did not come
    // from a dialog that never opened.
    EXPECT_TRUE(person.seen().answered);
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenDialogCancelTest,
                         testing::Values(ChooserAnswer::Escape, ChooserAnswer::CancelButton),
                         [](const testing::TestParamInfo<ChooserAnswer>& p) {
                             // Turns each parameter into a readable test name suffix.
                             return p.param == ChooserAnswer::Escape ? "Escape" : "CancelButton";
                         });

// Qt's dialog writes its state (the folder it showed, its view) to Qt's own
// settings file as it closes. Under umask 000 that file would be open to
// every user: it is private when the dialog makes it, and keeps a mode the
// user gave it.
TEST_F(OpenDialogTest, ItsStateFileIsPrivateAndKeepsAModeTheUserGaveIt)
{
    // Path of the QtProject user settings file, where the file dialog keeps its state; it is
    // deleted next so the first round sees the dialog create the file itself.
    const QByteArray state = QFile::encodeName(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName());
    ::unlink(state.constData());
    // umask 0 clears the process mask, so the mode checked below is the one the code chose and not
    // one the mask trimmed; the old mask is kept for restoring at the end.
    const mode_t umaskBefore = ::umask(0);
    // Round one, given 0, expects a new file at 0600; round two chmods the existing file to 0640
    // and expects 0640 to remain.
    for (const mode_t given : {mode_t(0), mode_t(0640)}) {
        if (given != 0)
            ::chmod(state.constData(), given);
        const ChooserPerson person(ChooserAnswer::Escape);
        EXPECT_EQ(dialog.ShowModal(), nullptr);
        EXPECT_TRUE(person.seen().answered);
        struct stat info {};
        EXPECT_EQ(::stat(state.constData(), &info), 0) << "the dialog wrote its state";
        // Masking with 0777 drops the file-type bits from st_mode, leaving only the permissions.
        EXPECT_EQ(info.st_mode & 0777, given != 0 ? given : 0600u);
    }
    ::umask(umaskBefore);
}

TEST_F(OpenDialogTest, MissingInitialFolderOpensSomewhereThatExists)
{
    // The trailing slash names a folder that does not exist inside the temporary folder.
    dialog.setInitialDirectory(fw::GetFolderItem(QFile::encodeName(folder.filePath("gone/")).toStdString()));
    QString directory;
    ModalAnswerer answerer([&](QWidget* shown) {
        auto* files = qobject_cast<QFileDialog*>(shown);
        ASSERT_NE(files, nullptr);
        directory = files->directory().absolutePath();
        // Rejecting acts as Cancel, so ShowModal returns null.
        files->reject();
    });
    EXPECT_EQ(dialog.ShowModal(), nullptr);
    // Whatever folder the dialog fell back to must exist on disk.
    EXPECT_TRUE(QDir(directory).exists()) << directory.toStdString();
}

TEST_F(OpenDialogTest, HookAnswersInsteadAndMaySimulateEveryOutcome)
{
    const fw::FolderItemPtr file = fw::GetFolderItem(QFile::encodeName(folder.filePath("logo.png")).toStdString());
    std::vector<std::string> seen;
    // The hook receives the configured dialog and its return value becomes ShowModal's result; the
    // joined string records what it was given.
    fw::testhooks::setOpenDialogHook([&](const fw::OpenDialog& shown) {
        seen.push_back(shown.Title().toStdString() + "|" + shown.ActionButtonCaption().toStdString() + "|" +
                       shown.Filter() + "|" + shown.InitialDirectory()->AbsolutePath());
        return file;
    });
    EXPECT_EQ(dialog.ShowModal(), file);
    ASSERT_EQ(seen.size(), 1u);
    // Filter returns the text set in SetUp, and InitialDirectory's path is the encoded folder
    // path.
    EXPECT_EQ(seen.front(), "Select a Graphic File|Select|image/jpeg|" + QFile::encodeName(folder.path()).toStdString());

    // A null result from the hook gives ShowModal a null result, as a cancel would.
    fw::testhooks::setOpenDialogHook([](const fw::OpenDialog&) { return fw::FolderItemPtr(); });
    EXPECT_EQ(dialog.ShowModal(), nullptr);

    // An exception from the hook passes out of ShowModal uncaught, as EXPECT_THROW checks.
    fw::testhooks::setOpenDialogHook([](const fw::OpenDialog&) -> fw::FolderItemPtr {
        throw std::runtime_error("dialog failed");
    });
    EXPECT_THROW(dialog.ShowModal(), std::runtime_error);
}

TEST(KeyboardTest, AsyncControlKeyIsTheKeysStateNow)
{
    // xdotool holds Control down on the X server; AsyncControlKey reads the key's state at the
    // moment of the call, so no event has to be processed first.
    ASSERT_TRUE(xdotool({"keydown", "ctrl"}));
    EXPECT_TRUE(fw::Keyboard::AsyncControlKey());
    ASSERT_TRUE(xdotool({"keyup", "ctrl"}));
    EXPECT_FALSE(fw::Keyboard::AsyncControlKey());
    // Shift held alone must not count as Control.
    ASSERT_TRUE(xdotool({"keydown", "shift"}));
    EXPECT_FALSE(fw::Keyboard::AsyncControlKey());
    // Releasing Shift leaves no key held for later tests.
    ASSERT_TRUE(xdotool({"keyup", "shift"}));
}

TEST(KeyboardTest, HookPressesControlInstead)
{
    // A hook that returns true makes AsyncControlKey report Control down without any real key.
    fw::testhooks::setControlKeyHook([] { return true; });
    EXPECT_TRUE(fw::Keyboard::AsyncControlKey());
    fw::testhooks::setControlKeyHook({});
    EXPECT_FALSE(fw::Keyboard::AsyncControlKey());
}

}  // namespace
