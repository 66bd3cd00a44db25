#include "App.h"

#include "Globals.h"
#include "PrefsRecord.h"
#include "framework/Application.h"
#include "framework/BinaryStream.h"
#include "framework/Dialogs.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/Screens.h"
#include "framework/SpecialFolder.h"
#include "framework/Window.h"
#include "pads/OffScreenPosition.h"
#include "pads/Pad.h"
#include "settings/Prefs.h"

#include <cstdio>

namespace {

const char* const kPrefsFileName = "Corvane Prefs";
// Where a damaged preferences file's bytes are kept before it is replaced.
const char* const kDamagedCopyName = "Corvane Prefs.damaged";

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

QString withReason(const QString& message, const std::exception& failure)
{
    return message + QStringLiteral("\n\n") + QString::fromLocal8Bit(failure.what());
}

// Copies the file's bytes, as they are, to the damaged copy beside it.
void copyAside(const fw::FolderItem& file)
{
    const fw::BinaryStreamPtr in = file.OpenAsBinaryFile(false);
    const std::string bytes = in->Read(std::size_t(in->Length()));
    if (in->ReadPastEnd())
        throw fw::IOException("The settings file could not be read in full");
    in->Close();
    const fw::FolderItemPtr copy = file.Parent()->Child(kDamagedCopyName);
    if (!copy)
        throw fw::NilObjectException("No file item for the damaged copy");
    const fw::BinaryStreamPtr out = copy->CreateBinaryFile("CVpref");
    out->Write(bytes);
    out->Close();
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
        if (!file->Exists()) {
            NoPrefs();
            return;
        }
        m_prefsFile = PrefsFileState::LeftAlone;
        const fw::BinaryStreamPtr stream = file->OpenAsBinaryFile(false);
        const bool whole = readPrefsRecord(*stream);
        stream->Close();
        if (whole)
            m_prefsFile = PrefsFileState::Read;
        else
            keepDamagedFile(*file);
        bringBackOffScreenPad();
    } catch (const fw::NilObjectException& failure) {
        applyPrefsFallback(failure);
    } catch (const fw::IOException& failure) {
        // A first-run file that could not be written is no reason to stop:
        // the defaults are in force and the file is written again on quit.
        applyPrefsFallback(failure);
    }
}

void App::keepDamagedFile(const fw::FolderItem& file)
{
    try {
        copyAside(file);
    } catch (const fw::RuntimeException& failure) {
        fw::MsgBox(withReason(QStringLiteral("Corvane's settings file is damaged and could not be copied aside, so "
                                             "Corvane leaves it as it is. The settings that could be read are used."),
                              failure));
        return;
    }
    m_prefsFile = PrefsFileState::Read;
    fw::MsgBox(QStringLiteral("Corvane's settings file was damaged. The settings that could be read are used, and "
                              "the file as it was is kept beside it as \"%1\".")
                   .arg(QString::fromLatin1(kDamagedCopyName)));
}

void App::applyPrefsFallback(const std::exception& failure)
{
    Pad* pad = fw::instance<Pad>();
    Globals::PadLeft = fw::Screen(0).Width - pad->Width();
    Globals::PadTop = fw::Screen(0).Height - pad->Height();
    Globals::FadeFrames = 20;
    Globals::PadSize = 1;
    Globals::TransitionType = 1;
    pad->setLeft(Globals::PadLeft);
    pad->setTop(Globals::PadTop);
    if (m_prefsFile == PrefsFileState::LeftAlone)
        fw::MsgBox(withReason(QStringLiteral("Corvane could not read its settings, so it starts with standard "
                                             "settings and leaves the settings file as it is."),
                              failure));
}

void App::NoPrefs()
{
    Globals::FadeFrames = 20;
    Globals::PadSize = 1;
    Globals::TransitionType = 4;
    Globals::LogoFile = ":graphics:logo.jpg";
    Globals::StillFile = ":graphics:still.jpg";
    Globals::LogoButtonText = "Logo";
    Globals::StillButtonText = "Still";
    Globals::HDmode = true;

    Pad* pad = fw::instance<Pad>();
    Globals::PadLeft = fw::Screen(0).Width - pad->Width();
    Globals::PadTop = fw::Screen(0).Height - pad->Height();
    pad->setLeft(Globals::PadLeft);
    pad->setTop(Globals::PadTop);
    SavePrefs();
}

void App::Event_Close()
{
    // Names typed in a preferences window still open are kept, as its OK keeps them.
    if (fw::isOpen<Prefs>())
        fw::instance<Prefs>()->Close();
    // Before the file was read the shared state holds nothing of the
    // presenter's, and a file that could not be read is theirs to mend.
    if (m_prefsFile == PrefsFileState::NotRead || m_prefsFile == PrefsFileState::LeftAlone)
        return;
    try {
        SavePrefs();
    } catch (const fw::RuntimeException& failure) {
        reportSaveFailure(failure);
    }
}

void App::reportSaveFailure(const std::exception& failure)
{
    const QString message = withReason(
        m_prefsFile == PrefsFileState::Read
            ? QStringLiteral("Corvane could not save its settings; the previous settings are kept.")
            : QStringLiteral("Corvane could not save its settings; it starts with standard settings next time."),
        failure);
    // A logout or shutdown waits for no one to dismiss a message box.
    if (fw::quitBySignal())
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    else
        fw::MsgBox(message);
}
