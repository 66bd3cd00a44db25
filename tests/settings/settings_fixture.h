#pragma once

// A fixture for the preferences and About windows: the program started as
// from a preferences file (small pad in use, 4:3, a red logo and a blue
// still), an application object that counts quits instead of saving, open
// file dialogs that fail the test unless a test answers them, unhandled
// failures recorded, and every window closed again afterwards.

#include "../app/program_fixture.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "FileTypes.h"
#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/FolderItem.h"
#include "framework/TestHooks.h"
#include "settings/AboutWindow.h"
#include "settings/Prefs.h"
#include "support/closing.h"
#include "support/test_files.h"

#include <QPointer>
#include <QWindow>

#include <algorithm>

#include <string>
#include <vector>

inline const QRgb logoColour = qRgb(255, 0, 0);
inline const QRgb stillColour = qRgb(0, 0, 255);

// Quitting would end the test run: the application's Close only counts.
class QuitCountingApp : public TestApp {
public:
    void Event_Close() override { ++closes; }
    int closes = 0;
};

class SettingsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(files.isValid());
        FileTypes::Initialize();
        fw::resetApplicationStateForTesting();
        fw::registerApplication(&app);
        // Bound as start-up binds them.
        app.bindMenuCommand(QStringLiteral("Preferences"), [] { return App::instance()->Preferences_Action(); });
        app.bindMenuCommand(QStringLiteral("AboutMenu"), [] { return App::instance()->AboutMenu_Action(); });
        fw::setUnhandledFailureHandler([this](const std::string& what) { failures.push_back(what); });
        fw::testhooks::setOpenDialogHook([](const fw::OpenDialog&) -> fw::FolderItemPtr {
            ADD_FAILURE() << "an open-file dialog the test did not expect";
            return nullptr;
        });
        Globals::PadSize = 1;
        Globals::PadLeft = 600;
        Globals::PadTop = 300;
        Globals::LogoFile = writePicture("logo.png", logoColour);
        Globals::StillFile = writePicture("still.png", stillColour);
        Globals::LogoButtonText = "Logo";
        Globals::StillButtonText = "Still";
    }

    void TearDown() override
    {
        std::vector<QPointer<QWidget>> closing;
        closeIfOpen<AboutWindow>(closing);
        closeIfOpen<Prefs>(closing);
        closePads();
        closeIfOpen<Buffer2>(closing);
        closeIfOpen<Buffer1>(closing);
        EXPECT_TRUE(waitFor([&] {
            return std::all_of(closing.begin(), closing.end(), [](const QPointer<QWidget>& w) { return w.isNull(); });
        }));
        fw::testhooks::setOpenDialogHook({});
        fw::resetUnhandledFailureHandler();
        fw::registerApplication(nullptr);
        ProgramTest::TearDown();
        EXPECT_TRUE(failures.empty()) << failures.front();
    }

    // Starts the program as a run with the shared state's settings in its
    // preferences file does.
    void startProgram()
    {
        app.SavePrefs();
        app.Event_Open();
        PadWindow* inUse = padInUse();
        ASSERT_TRUE(waitFor([inUse] { return inUse->windowHandle() && inUse->windowHandle()->isExposed(); }));
    }

    static PadWindow* padInUse()
    {
        if (Globals::PadSize == 1)
            return fw::instance<Pad>();
        return fw::instance<BigPad>();
    }

    // Opens the preferences window as the menu command does and waits until
    // it is on the screen.
    Prefs* openPrefs()
    {
        app.runMenuCommand(QStringLiteral("Preferences"));
        Prefs* prefs = fw::instance<Prefs>();
        EXPECT_TRUE(waitFor([prefs] { return prefs->windowHandle() && prefs->windowHandle()->isExposed(); }));
        return prefs;
    }

    std::string pathOf(const std::string& name) const { return files.path().toStdString() + "/" + name; }

    // Writes a picture of one colour, or of two halves (left, right).
    std::string writePicture(const std::string& name, QRgb left, QRgb right) const
    {
        return writeTestPicture(pathOf(name), left, right);
    }
    std::string writePicture(const std::string& name, QRgb colour) const { return writePicture(name, colour, colour); }

    std::string writeFile(const std::string& name, const QByteArray& content) const
    {
        return writeTestFile(pathOf(name), content);
    }

    QuitCountingApp app;
    std::vector<std::string> failures;
    QTemporaryDir files;
};

// Names a parameterised test after its case's `name`.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}

// The colour at the middle of a picture.
inline QRgb centreOf(const fw::PicturePtr& picture)
{
    if (!picture)
        return 0;
    return picture->image().pixel(picture->Width() / 2, picture->Height() / 2);
}
