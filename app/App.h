#pragma once

#include "framework/Application.h"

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
    void applyPrefsFallback();
};
