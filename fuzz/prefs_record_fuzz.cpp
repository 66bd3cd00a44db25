// Any bytes as a preferences file: reading them never fails, and whatever
// they give, a save and a read give back every field.

#include "Globals.h"
#include "PrefsRecord.h"
#include "framework/BinaryStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <tuple>
#include <unistd.h>

namespace {

auto storedFields()
{
    return std::make_tuple(Globals::PadLeft, Globals::PadTop, Globals::FadeFrames, Globals::PadSize, Globals::HDmode,
                           Globals::TransitionType, Globals::LogoFile, Globals::StillFile, Globals::LogoButtonText,
                           Globals::StillButtonText);
}

// A file in memory holding `bytes`, at its start.
int memoryFile(const std::uint8_t* bytes, std::size_t size)
{
    const int handle = ::memfd_create("Corvane Prefs", MFD_CLOEXEC);
    if (handle < 0 || ::write(handle, bytes, size) != ssize_t(size) || ::lseek(handle, 0, SEEK_SET) != 0)
        std::abort();
    return handle;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fw::BinaryStreamPtr file = fw::BinaryStream::overOpenFile(memoryFile(data, size), false);
    readPrefsRecord(*file);
    file->Close();
    const auto read = storedFields();

    const int saved = memoryFile(nullptr, 0);
    const fw::BinaryStreamPtr out = fw::BinaryStream::overOpenFile(::dup(saved), true);
    writePrefsRecord(*out);
    out->Close();
    if (::lseek(saved, 0, SEEK_SET) != 0)
        std::abort();
    Globals::LogoFile.clear();
    Globals::StillFile.clear();
    Globals::LogoButtonText.clear();
    Globals::StillButtonText.clear();
    const fw::BinaryStreamPtr back = fw::BinaryStream::overOpenFile(saved, false);
    const bool whole = readPrefsRecord(*back);
    back->Close();

    if (!whole || storedFields() != read)
        std::abort();
    return 0;
}
