#include "App.h"

#include "Globals.h"
#include "framework/BinaryStream.h"
#include "framework/Dialogs.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/Screens.h"
#include "framework/SpecialFolder.h"
#include "framework/Window.h"
#include "pads/Pad.h"
#include "settings/Prefs.h"

#include <cstdint>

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

void writeShort(fw::BinaryStream& stream, std::int32_t value) { stream.WriteShort(static_cast<std::int16_t>(value)); }

}  // namespace

void App::SavePrefs()
{
    const fw::BinaryStreamPtr stream = prefsFile()->CreateBinaryFile("CVpref");
    writeShort(*stream, Globals::PadLeft);
    writeShort(*stream, Globals::PadTop);
    writeShort(*stream, Globals::FadeFrames);
    writeShort(*stream, Globals::PadSize);
    writeShort(*stream, 0);
    writeShort(*stream, 0);
    writeShort(*stream, Globals::HDmode ? 1 : 0);
    writeShort(*stream, Globals::TransitionType);
    stream->WritePString(Globals::LogoFile);
    stream->WritePString(Globals::StillFile);
    stream->WritePString(Globals::LogoButtonText);
    stream->WritePString(Globals::StillButtonText);
    stream->Close();
}

void App::OpenPrefs()
{
    try {
        const fw::FolderItemPtr file = prefsFile();
        if (!file->Exists()) {
            NoPrefs();
            return;
        }
        const fw::BinaryStreamPtr stream = file->OpenAsBinaryFile(false);
        Globals::PadLeft = stream->ReadShort();
        Globals::PadTop = stream->ReadShort();
        Globals::FadeFrames = stream->ReadShort();
        Globals::PadSize = stream->ReadShort();
        stream->ReadShort();
        stream->ReadShort();
        Globals::HDmode = stream->ReadShort() == 1;
        Globals::TransitionType = stream->ReadShort();
        Globals::LogoFile = stream->ReadPString();
        Globals::StillFile = stream->ReadPString();
        Globals::LogoButtonText = stream->ReadPString();
        Globals::StillButtonText = stream->ReadPString();
        stream->Close();
    } catch (const fw::NilObjectException&) {
        applyPrefsFallback();
    } catch (const fw::IOException&) {
        // A first-run file that could not be written is no reason to stop:
        // the defaults are in force and the file is written again on quit.
        applyPrefsFallback();
    }
}

void App::applyPrefsFallback()
{
    Pad* pad = fw::instance<Pad>();
    Globals::PadLeft = fw::Screen(0).Width - pad->Width();
    Globals::PadTop = fw::Screen(0).Height - pad->Height();
    Globals::FadeFrames = 20;
    Globals::PadSize = 1;
    Globals::TransitionType = 1;
    pad->setLeft(Globals::PadLeft);
    pad->setTop(Globals::PadTop);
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
    try {
        SavePrefs();
    } catch (const fw::RuntimeException& failure) {
        fw::MsgBox(QStringLiteral("Corvane could not save its settings; the previous settings are kept.\n\n%1")
                       .arg(QString::fromStdString(failure.what())));
    }
}
