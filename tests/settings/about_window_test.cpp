// The About window: its layout, the version texts, the desktop layer's
// version shown on a click, OK (or Return) and the icon.

#include "settings_fixture.h"

#include "support/xinput.h"

#include "desktop/KitVersion.h"
#include "framework/ApplicationFolderForTesting.h"

namespace {

struct AboutRow {
    const char* name;
    QRect bounds;
    int textSize;
    bool bold;
    bool italic;
};

const AboutRow aboutRows[] = {
    {"Canvas1", {-15, 4, 128, 128}, 0, false, false},
    {"StaticText2", {95, 60, 212, 85}, 12, false, false},
    {"PushButton1", {233, 129, 72, 20}, 12, false, false},
    {"VersionInfo", {95, 6, 212, 26}, 18, true, true},
    {"MBSversion", {95, 28, 180, 28}, 9, false, false},
};

class AboutWindowTest : public SettingsTest {
protected:
    AboutWindow* openAbout()
    {
        app.runMenuCommand(QStringLiteral("AboutMenu"));
        AboutWindow* about = fw::instance<AboutWindow>();
        EXPECT_TRUE(showOnScreen(about));
        return about;
    }
};

TEST_F(AboutWindowTest, ShowsTheIconTheVersionAndTheTextInItsLayout)
{
    AboutWindow* about = openAbout();

    EXPECT_EQ(about->Title(), QStringLiteral("About Corvane"));
    EXPECT_EQ(about->geometry(), QRect((1280 - 320) / 2, (800 - 163) / 2, 320, 163));
    EXPECT_EQ(about->Frame(), fw::Window::FrameModalDialog);
    EXPECT_EQ(about->minimumSize(), about->maximumSize()) << "not resizable";
    EXPECT_FALSE(about->windowFlags() & Qt::WindowCloseButtonHint);
    const std::vector<fw::Control*>& controls = about->controls();
    ASSERT_EQ(controls.size(), std::size(aboutRows));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const AboutRow& row = aboutRows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(controls[i]->Name(), QString::fromLatin1(row.name));
        auto* rect = dynamic_cast<fw::RectControl*>(controls[i]);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(QRect(rect->Left(), rect->Top(), rect->Width(), rect->Height()), row.bounds);
        if (auto* style = dynamic_cast<fw::TextStyle*>(controls[i])) {
            EXPECT_EQ(style->TextSize(), row.textSize);
            EXPECT_EQ(style->Bold(), row.bold);
            EXPECT_EQ(style->Italic(), row.italic);
        }
    }
    EXPECT_EQ(about->VersionInfo->TextColor(), QColor(0x00, 0x00, 0x80));
    EXPECT_FALSE(about->VersionInfo->Multiline());
    EXPECT_TRUE(about->StaticText2->Multiline());
    EXPECT_TRUE(about->MBSversion->Multiline());
    EXPECT_TRUE(about->PushButton1->Default());
    EXPECT_FALSE(about->PushButton1->Cancel());
    EXPECT_EQ(about->PushButton1->Caption(), QStringLiteral("OK"));

    EXPECT_EQ(about->VersionInfo->Text(), app.LongVersion());
    EXPECT_EQ(about->MBSversion->Text(), desktop::kitVersion());
    EXPECT_FALSE(about->MBSversion->Visible());
    const QFontMetrics metrics(about->StaticText2->font());
    EXPECT_LE(metrics.boundingRect(QRect(0, 0, 212, 1000), Qt::TextWordWrap, about->StaticText2->Text()).height(), 85)
        << "the free text fits its label";

    // The icon's outline: transparent in the corner, opaque in the middle.
    const fw::PicturePtr icon = about->Canvas1->Backdrop();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->image().size(), QSize(128, 128));
    EXPECT_EQ(qAlpha(icon->composed().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon->composed().pixel(64, 64)), 255);
}

// A click on the version shows the desktop layer's version, a second click
// keeps it; OK (Return) hides it again, releases both pads' About buttons
// and closes; the window made next starts with it hidden.
TEST_F(AboutWindowTest, AClickShowsTheLayersVersionAndReturnPressesOK)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    fw::instance<Pad>()->AboutButton->setValue(true);
    fw::instance<BigPad>()->AboutButton->setValue(true);
    QPointer<AboutWindow> about = openAbout();

    ASSERT_TRUE(clickAt(about->VersionInfo));
    ASSERT_TRUE(waitFor([&] { return about->MBSversion->Visible(); }));
    ASSERT_TRUE(clickAt(about->VersionInfo));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(waitFor([&] { return !fw::isOpen<AboutWindow>(); }));

    EXPECT_FALSE(fw::instance<Pad>()->AboutButton->Value());
    EXPECT_FALSE(fw::instance<BigPad>()->AboutButton->Value());
    EXPECT_TRUE(waitFor([&] { return about.isNull(); }));
    AboutWindow* again = openAbout();
    EXPECT_FALSE(again->MBSversion->Visible());
}

// The window keeps the presenter from nothing: while it is open a click on
// the pad switches the output, and releasing the pad's "?" closes it.
TEST_F(AboutWindowTest, LeavesThePadUsableAndClosesWhenItsButtonIsReleased)
{
    // Beside the window, which stands in the middle of the main screen.
    Globals::PadLeft = 100;
    Globals::PadTop = 400;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    Pad* pad = fw::instance<Pad>();
    ASSERT_TRUE(clickAt(pad->AboutButton));
    ASSERT_TRUE(waitFor([] { return fw::isOpen<AboutWindow>(); }));
    QPointer<AboutWindow> about = fw::instance<AboutWindow>();
    ASSERT_TRUE(waitFor([&] { return about->windowHandle() && about->windowHandle()->isExposed(); }));

    ASSERT_TRUE(clickAt(pad->InputButton[0]));
    EXPECT_TRUE(waitFor([&] { return pad->InputButton[0]->Value() && fw::instance<Buffer1>()->isVisible(); }));
    EXPECT_TRUE(fw::isOpen<AboutWindow>());

    ASSERT_TRUE(clickAt(pad->AboutButton));
    EXPECT_TRUE(waitFor([&] { return about.isNull(); }));
    EXPECT_FALSE(fw::isOpen<AboutWindow>());
    EXPECT_FALSE(pad->AboutButton->Value());
    EXPECT_FALSE(fw::instance<BigPad>()->AboutButton->Value());
}

// A close the window manager asks for (the window has no close box) is OK.
TEST_F(AboutWindowTest, ACloseFromTheWindowManagerReleasesBothAboutButtons)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    fw::instance<BigPad>()->AboutButton->click();
    ASSERT_TRUE(fw::isOpen<AboutWindow>());

    fw::instance<AboutWindow>()->QWidget::close();

    EXPECT_FALSE(fw::isOpen<AboutWindow>());
    EXPECT_FALSE(fw::instance<Pad>()->AboutButton->Value());
    EXPECT_FALSE(fw::instance<BigPad>()->AboutButton->Value());
}

// Without the icon's pictures the window opens all the same, with no icon.
TEST_F(AboutWindowTest, OpensWithoutTheIconPictures)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    fw::setApplicationFolderForTesting(empty.path().toStdString());
    resetPictureResourcesForTesting();

    AboutWindow* about = fw::instance<AboutWindow>();

    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->Canvas1->Backdrop(), nullptr);
    EXPECT_EQ(about->VersionInfo->Text(), app.LongVersion());
    about->Close();
}

}  // namespace
