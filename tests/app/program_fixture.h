#pragma once

// A fixture for tests of the program's own classes: a private preferences
// folder, the generated artwork as the program's resources, shared state at
// its zero values, message boxes recorded, and no pad left open afterwards.

#include "App.h"
#include "FileTypes.h"
#include "Globals.h"
#include "PictureLoad.h"
#include "PictureResources.h"
#include "ShownPicture.h"
#include "framework/Application.h"
#include "framework/ApplicationFolderForTesting.h"
#include "framework/TestHooks.h"
#include "framework/Window.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "support/display.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <optional>
#include <gtest/gtest.h>
#include <string>

// The load of `path` at screen 1's size, as start-up makes it, waited for.
inline PictureLoad::Result loadNow(const std::string& path)
{
    std::optional<PictureLoad::Result> result;
    PictureLoad load(path, shownPictureSize(), [&](const PictureLoad::Result& loaded) { result = loaded; });
    load.settle(std::chrono::steady_clock::now() + PictureLoad::unansweredBound);
    return *result;
}

// Makes the protected start-up steps reachable from tests; OpenLogo and
// OpenStill take the start-up's load of the file named now.
class TestApp : public App {
public:
    using App::OpenPrefs;
    using App::SavePrefs;
    void OpenLogo() { App::OpenLogo(loadNow(Globals::LogoFile)); }
    void OpenStill() { App::OpenStill(loadNow(Globals::StillFile)); }
};

inline void resetGlobals()
{
    Globals::HDmode = false;
    Globals::PadSize = 0;
    Globals::PadTop = 0;
    Globals::LogoFile.clear();
    Globals::LogoBkgnd = nullptr;
    Globals::StillFile.clear();
    Globals::StillBkgnd = nullptr;
    Globals::PadLeft = 0;
    Globals::CurrentBuffer = 0;
    Globals::TransitionType = 0;
    Globals::NoQuit = false;
    Globals::LogoButtonText.clear();
    Globals::StillButtonText.clear();
    Globals::Buffer1Image = nullptr;
    Globals::Buffer2Image = nullptr;
    Globals::FadeFrames = 0;
}

// Closes both pads without quitting, so the next test makes them anew.
inline void closePads()
{
    Globals::NoQuit = true;
    if (fw::isOpen<Pad>())
        fw::instance<Pad>()->Close();
    if (fw::isOpen<BigPad>())
        fw::instance<BigPad>()->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Globals::NoQuit = false;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        fw::setApplicationFolderForTesting(CORVANE_STAGE_DIR);
        resetPictureResourcesForTesting();
        resetGlobals();
        fw::testhooks::setMsgBoxHook([this](const QString& text) { messages << text; });
    }

    void TearDown() override
    {
        closePads();
        fw::testhooks::setMsgBoxHook(nullptr);
        fw::setApplicationFolderForTesting("");
        resetPictureResourcesForTesting();
        resetGlobals();
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    }

    std::string configPath() const { return m_config.path().toStdString(); }
    std::string prefsPath() const { return configPath() + "/Corvane Prefs"; }
    std::string damagedCopyPath() const { return configPath() + "/Corvane Prefs.damaged"; }

    QStringList messages;

private:
    QTemporaryDir m_config;
    QByteArray m_oldConfigHome;
};

// A ProgramTest with the program's application object registered, as at
// start-up, ready for its Open event.
class RegisteredAppTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        FileTypes::Initialize();
        fw::registerApplication(&app);
    }
    void TearDown() override
    {
        fw::registerApplication(nullptr);
        ProgramTest::TearDown();
    }

    TestApp app;
};
