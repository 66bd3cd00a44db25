/*
 * Opens the preferences file and reads the record into the shared state, then gives the fields it
 * lacked their first-run values. Only when the record was not whole are the raw bytes copied
 * aside.
 */
#include "PrefsFileRead.h"

#include "framework/BinaryStream.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/NewFile.h"

namespace {

const char kDamagedCopyName[] = "Corvane Prefs.damaged";

// The file's bytes, as they are, in a new file beside it; returns its name.
std::string copyAside(const fw::FolderItem& file)
{
    const fw::BinaryStreamPtr in = file.OpenAsBinaryFile(false);
    const std::string bytes = in->Read(std::size_t(in->Length()));
    // A short read, or bytes left after Length(), means the copy would not match the file, so
    // nothing is written.
    if (in->ReadPastEnd() || !in->Eof())
        throw fw::IOException("The settings file could not be read in full");
    in->Close();
    const fw::FolderItemPtr folder = file.Parent();
    if (!folder)
        throw fw::NilObjectException("No folder holds the settings file");
    return fw::writeNewFile(*folder, kDamagedCopyName, bytes);
}

}  // namespace

PrefsFileRead readPrefsFile(const fw::FolderItem& file)
{
    PrefsFileRead read;
    const fw::BinaryStreamPtr stream = file.OpenAsBinaryFile(false);
    read.record = readPrefsRecord(*stream);
    stream->Close();
    // fieldsRead is the index of the first field not read. A file cut after PadSize (4) resets
    // HDmode, TransitionType and the four texts but keeps FadeFrames; a whole file gives Count and
    // changes nothing.
    setFirstRunValues(read.record.fieldsRead);
    if (read.record.whole())
        return read;
    try {
        read.copyName = copyAside(file);
    } catch (const fw::RuntimeException& failure) {
        read.copyFailure = failure.what();
    }
    return read;
}
