// Any bytes as a preferences file, through the start-up read on a scratch
// folder: reading never fails, the file stays as it was, a damaged file's
// bytes are copied aside without touching an earlier copy, the fields the
// file did not hold take their first-run values, and whatever the read gave,
// a save and a read give back every field.

#include "Globals.h"
#include "PrefsFileRead.h"
#include "PrefsRecord.h"
#include "framework/BinaryStream.h"
#include "framework/FolderItem.h"
#include "framework/ReplacementFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A folder of its own, in memory where the machine has one (the copies are
// synced to disk, and a disk would make each input slow), removed at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        m_path = base + "/corvane-prefs-fuzz-XXXXXX";
        require(::mkdtemp(m_path.data()) != nullptr);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

const std::string& scratchFolder()
{
    static const ScratchFolder folder;
    return folder.path();
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The start-up read of `bytes` as the settings file, twice, with leftovers
// of killed saves beside it; leaves the shared state as the first read gave it.
void readAtStartUp(const std::string& bytes)
{
    const std::string& folder = scratchFolder();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(entry.path());
    const std::string prefs = folder + "/Corvane Prefs";
    std::ofstream(prefs, std::ios::binary) << bytes;
    std::ofstream(prefs + ".Ab3dEf9h.new") << "left by a killed save";
    std::ofstream(prefs + ".notours.new") << "someone else's";
    const fw::FolderItemPtr file = fw::GetFolderItem(prefs);
    require(file != nullptr);

    fw::ReplacementFile::removeLeftovers(prefs);
    const PrefsFileRead first = readPrefsFile(*file);
    const auto fields = storedFields();
    const PrefsFileRead second = readPrefsFile(*file);
    require(storedFields() == fields);

    require(readAll(prefs) == bytes);
    std::set<std::string> expected{"Corvane Prefs", "Corvane Prefs.notours.new"};
    if (!first.record.whole()) {
        require(first.copyName == "Corvane Prefs.damaged" && second.copyName == "Corvane Prefs.damaged-2");
        require(readAll(folder + "/" + first.copyName) == bytes && readAll(folder + "/" + second.copyName) == bytes);
        expected.insert({first.copyName, second.copyName});
    }
    require(namesIn(folder) == expected);

    // What the file did not hold is what a first run gives.
    const auto read = storedFields();
    setFirstRunValues(first.record.fieldsRead);
    require(storedFields() == read);
}

// A file in memory holding nothing yet.
int memoryFile()
{
    const int handle = ::memfd_create("Corvane Prefs", MFD_CLOEXEC);
    require(handle >= 0);
    return handle;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readAtStartUp(std::string(reinterpret_cast<const char*>(data), size));
    const auto read = storedFields();

    const int saved = memoryFile();
    const fw::BinaryStreamPtr out = fw::BinaryStream::overOpenFile(::dup(saved), true);
    writePrefsRecord(*out);
    out->Close();
    require(::lseek(saved, 0, SEEK_SET) == 0);
    Globals::LogoFile.clear();
    Globals::StillFile.clear();
    Globals::LogoButtonText.clear();
    Globals::StillButtonText.clear();
    const fw::BinaryStreamPtr back = fw::BinaryStream::overOpenFile(saved, false);
    const PrefsRecordRead again = readPrefsRecord(*back);
    back->Close();

    require(again.whole() && storedFields() == read);
    return 0;
}
