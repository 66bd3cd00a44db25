#include "App.h"

#include "Globals.h"
#include "PrefsFileRead.h"
#include "PrefsRecord.h"
#include "framework/Application.h"
#include "framework/BinaryStream.h"
#include "framework/Dialogs.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/ReplacementFile.h"
#include "framework/Screens.h"
#include "framework/SpecialFolder.h"
#include "framework/Window.h"
#include "pads/OffScreenPosition.h"
#include "pads/Pad.h"
#include "settings/Prefs.h"

#include <cstdio>

namespace {

const char* const kPrefsFileName = "Corvane Prefs";

fw::FolderItemPtr prefsFile()
{
    const fw::FolderItemPtr folder = fw::SpecialFolder::Preferences();
    if (!folder)
        throw fw::NilObjectException("The preferences folder is not available");
    fw::FolderItemPtr file = folder->Child(kPrefsFileName);
    if (!file)
        throw fw::NilObjectException("No file item for the preferences file");
    return file;
}

QString withReason(const QString& message, const std::string& reason)
{
    return message + QStringLiteral("\n\n") + QString::fromLocal8Bit(reason.c_str());
}

// Puts the small pad in the first-run corner, the bottom right of the main
// screen, along the axes asked for; it keeps its place along the others.
void placeSmallPadInCorner(bool alongX, bool alongY)
{
    Pad* pad = fw::instance<Pad>();
    if (alongX)
        Globals::PadLeft = fw::Screen(0).Width - pad->Width();
    if (alongY)
        Globals::PadTop = fw::Screen(0).Height - pad->Height();
    pad->setLeft(Globals::PadLeft);
    pad->setTop(Globals::PadTop);
}

}  // namespace

void App::SavePrefs()
{
    const fw::BinaryStreamPtr stream = prefsFile()->CreateBinaryFile("CVpref");
    writePrefsRecord(*stream);
    stream->Close();
}

void App::OpenPrefs()
{
    m_prefsFile = PrefsFileState::Absent;
    try {
        const fw::FolderItemPtr file = prefsFile();
        // What saves cut short by a kill left behind.
        fw::ReplacementFile::removeLeftovers(file->AbsolutePath());
        if (!file->Exists()) {
            NoPrefs();
            return;
        }
        m_prefsFile = PrefsFileState::LeftAlone;
        const PrefsFileRead read = readPrefsFile(*file);
        if (!read.record.whole())
            tellOfDamage(read);
        if (read.record.whole() || !read.copyName.empty())
            m_prefsFile = PrefsFileState::Read;
        if (read.record.fieldsRead <= PrefsField::PadTop)
            placeSmallPadInCorner(read.record.fieldsRead <= PrefsField::PadLeft, true);
        bringBackOffScreenPad();
    } catch (const fw::NilObjectException& failure) {
        applyPrefsFallback(failure);
    } catch (const fw::IOException& failure) {
        // A first-run file that could not be written is no reason to stop:
        // the defaults are in force and the file is written again on quit.
        applyPrefsFallback(failure);
    }
}

void App::tellOfDamage(const PrefsFileRead& read)
{
    if (read.copyName.empty())
        fw::MsgBox(withReason(QStringLiteral("Corvane's settings file is damaged and could not be copied aside, so "
                                             "Corvane leaves it as it is. The settings that could be read are used."),
                              read.copyFailure));
    else
        fw::MsgBox(QStringLiteral("Corvane's settings file was damaged. The settings that could be read are used, and "
                                  "the file as it was is kept beside it as \"%1\".")
                       .arg(QString::fromLocal8Bit(read.copyName.c_str())));
}

void App::applyPrefsFallback(const std::exception& failure)
{
    placeSmallPadInCorner(true, true);
    Globals::FadeFrames = 20;
    Globals::PadSize = 1;
    Globals::TransitionType = 1;
    if (m_prefsFile == PrefsFileState::LeftAlone)
        fw::MsgBox(withReason(QStringLiteral("Corvane could not read its settings, so it starts with standard "
                                             "settings and leaves the settings file as it is."),
                              failure.what()));
}

void App::NoPrefs()
{
    setFirstRunValues(PrefsField::PadLeft);
    placeSmallPadInCorner(true, true);
    SavePrefs();
}

void App::Event_Close()
{
    // Names typed in a preferences window still open are kept, as its OK keeps them.
    if (fw::isOpen<Prefs>())
        fw::instance<Prefs>()->Close();
    // A logout or shutdown waits for no one to dismiss a message box.
    saveOnQuit(fw::quitBySignal() ? FailureReport::StandardError : FailureReport::MessageBox);
}

void App::closeWithoutWindows()
{
    if (fw::isOpen<Prefs>())
        fw::instance<Prefs>()->storeNames();
    saveOnQuit(FailureReport::StandardError);
}

void App::saveOnQuit(FailureReport report)
{
    // Before the file was read the shared state holds nothing of the
    // presenter's, and a file that could not be read is theirs to mend.
    if (m_prefsFile == PrefsFileState::NotRead || m_prefsFile == PrefsFileState::LeftAlone)
        return;
    try {
        SavePrefs();
    } catch (const fw::RuntimeException& failure) {
        const QString message = withReason(
            m_prefsFile == PrefsFileState::Read
                ? QStringLiteral("Corvane could not save its settings; the previous settings are kept.")
                : QStringLiteral("Corvane could not save its settings; it starts with standard settings next time."),
            failure.what());
        if (report == FailureReport::StandardError)
            std::fprintf(stderr, "%s\n", qUtf8Printable(message));
        else
            fw::MsgBox(message);
    }
}
