/*
 * Creates a file under the first free numbered name in a folder and writes the given bytes into
 * it. writeNewFile tries `name`, `name-2` and so on up to 1000, opening each with an exclusive
 * create that also refuses a link, so an existing entry of any kind is skipped and never replaced.
 * writeAll writes and syncs the bytes, and any write or close failure unlinks the file before
 * throwing.
 */
#include "NewFile.h"

#include "Exceptions.h"
#include "FolderItem.h"
#include "NativePath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace fw {
namespace {

// Enough for every copy a person keeps; past it something is wrong.
constexpr int kMostNames = 1000;

std::string nameNumbered(const std::string& name, int number)
{
    // Number 1 is the bare name; ("notes", 3) gives "notes-3".
    return number == 1 ? name : name + '-' + std::to_string(number);
}

bool writeAll(int handle, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(handle, bytes.data() + done, bytes.size() - done);
        // A write interrupted by a signal is retried; any other failure or a zero-byte write ends
        // with false.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += std::size_t(written);
    }
    return ::fsync(handle) == 0;
}

}  // namespace

std::string writeNewFile(const FolderItem& folder, const std::string& name, const std::string& bytes)
{
    for (int number = 1; number <= kMostNames; ++number) {
        const std::string taken = nameNumbered(name, number);
        const std::string path = nativepath::join(folder.AbsolutePath(), taken);
        const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (handle < 0 && errno == EEXIST)
            continue;
        if (handle < 0)
            throw IOException("Cannot create \"" + path + "\": " + std::strerror(errno));
        const bool written = writeAll(handle, bytes);
        // Saved before close can overwrite errno, so the message names the write's own error when
        // the write failed.
        const int writeError = errno;
        if (::close(handle) != 0 || !written) {
            ::unlink(path.c_str());
            throw IOException("Cannot write \"" + path + "\": " + std::strerror(written ? errno : writeError));
        }
        return taken;
    }
    // Reached only when all 1000 names already exist.
    throw IOException("Cannot create \"" + name + "\": every name up to \"" + nameNumbered(name, kMostNames) +
                      "\" is taken");
}

}  // namespace fw
