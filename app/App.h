#pragma once

#include "framework/Application.h"

#include <exception>

namespace fw {
class FolderItem;
}

// The application object: builds the first screen when the program opens and
// saves the preferences when it closes.
class App : public fw::Application {
public:
    // The registered application object.
    static App* instance();

    void Event_Close() override;
    void Event_Open() override;
    bool Preferences_Action();
    bool AboutMenu_Action();
    void NoPrefs();

protected:
    void SavePrefs();
    void OpenPrefs();
    void OpenLogo();
    void OpenStill();

private:
    // What quitting may do with the preferences file.
    enum class PrefsFileState {
        NotRead,   // not read yet: nothing of the presenter's to save
        Absent,    // there was none: write one
        Read,      // read, or damaged and copied aside: replace it
        LeftAlone, // could not be read, or damaged and not copied: never replace it
    };

    // Copies a damaged file aside, so that quitting may replace it, and says so.
    void keepDamagedFile(const fw::FolderItem& file);
    void applyPrefsFallback(const std::exception& failure);
    void reportSaveFailure(const std::exception& failure);

    PrefsFileState m_prefsFile = PrefsFileState::NotRead;
};
