#pragma once

#include "PictureKind.h"
#include "PictureLoad.h"
#include "framework/Application.h"

#include <exception>
#include <memory>
#include <optional>

class QWidget;

struct PrefsFileRead;

// The application object: builds the first screen when the program opens and
// saves the preferences when it closes.
class App : public fw::Application {
public:
    // The registered application object.
    static App* instance();

    void Event_Close() override;
    void Event_Open() override;
    // Saves the settings, touching no window, when the window system ended the program.
    void closeWithoutWindows() override;
    // A second start of the program: the pads come to the front.
    void bringToFront() override;
    bool Preferences_Action();
    bool AboutMenu_Action();
    void NoPrefs();

protected:
    void SavePrefs();
    void OpenPrefs();
    // Each takes its picture from the start-up's load of its file.
    void OpenLogo(const PictureLoad::Result& loaded);
    void OpenStill(const PictureLoad::Result& loaded);

private:
    friend void finishOpeningStartUpPictures();
    friend void forgetStartUpPicture(PictureKind kind);

    // The start-up's load of the logo or the still, until its picture is
    // opened or replaced.
    struct StartUpPicture {
        std::unique_ptr<PictureLoad> load;
        std::optional<PictureLoad::Result> arrived;
    };

    // What quitting may do with the preferences file.
    enum class PrefsFileState {
        NotRead,   // not read yet: nothing of the presenter's to save
        Absent,    // there was none: write one
        Read,      // read, or damaged and copied aside: replace it
        LeftAlone, // could not be read, or damaged and not copied: never replace it
    };

    // Tells the presenter, once, that the file was damaged and where its copy is.
    void tellOfDamage(const PrefsFileRead& read);
    void applyPrefsFallback(const std::exception& failure);

    // Where a failed save on quit is told: a message box needs a presenter
    // there to dismiss it and a window system to show it.
    enum class FailureReport { MessageBox, StandardError };
    // Writes the file when quitting may; says so when that fails.
    void saveOnQuit(FailureReport report);

    void openPicturesAfterFirstPaint(QWidget* pad);
    void startOpeningPictures();
    // OpenLogo, then OpenStill, for those whose load has answered; the still
    // never before the logo, so their messages keep their order.
    void openArrivedPictures();

    PrefsFileState m_prefsFile = PrefsFileState::NotRead;
    StartUpPicture m_logo;
    StartUpPicture m_still;
    // Start-up has asked for the logo and the still, and not begun them yet.
    bool m_picturesToOpen = false;
    bool m_openingPictures = false;
};

// Takes the logo and the still of the start-up now, waiting a moment for a
// picture still being decoded, so that a press of Logo or Still shows the
// right picture however early it comes. A read that takes longer than that
// leaves the picture to come in when the read ends: the press never freezes
// the pads. Does nothing without a registered App.
void finishOpeningStartUpPictures();

// A picture dropped or chosen replaces the start-up's: its load, if still
// running, is dropped with its messages. Does nothing without a registered App.
void forgetStartUpPicture(PictureKind kind);
