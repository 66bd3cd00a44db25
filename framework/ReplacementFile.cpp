#include "ReplacementFile.h"

#include "Exceptions.h"
#include "NativePath.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

// As many links as the system itself follows in one path.
constexpr int kMostLinksFollowed = 40;
constexpr int kSuffixLetters = 8;
const char kSuffixEnd[] = ".new";
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string systemError(const std::string& what, const std::string& path)
{
    return what + " \"" + path + "\": " + std::strerror(errno);
}

// Where a write to `target` lands: the target, or the file at the end of its
// chain of symbolic links (configuration folders are often links into a
// dotfiles repository), which need not exist yet. A link whose file could not
// be made there is refused rather than replaced by a file of our own.
std::string resolvedTarget(const std::string& target)
{
    std::string path = target;
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            if (path != target && !nativepath::isDirectory(nativepath::parent(path)))
                throw NilObjectException("\"" + target + "\" is a link to \"" + path +
                                         "\", whose folder does not exist; the link is left as it is");
            return path;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length <= 0 || std::size_t(length) >= sizeof link)
            throw NilObjectException(systemError("Cannot follow the link", path));
        const std::string next(link, std::size_t(length));
        path = next.front() == '/' ? next : nativepath::join(nativepath::parent(path), next);
    }
    throw NilObjectException("\"" + target + "\" is a chain of too many links; it is left as it is");
}

std::string randomSuffix()
{
    std::string suffix(".");
    for (int i = 0; i < kSuffixLetters; ++i)
        suffix += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return suffix + kSuffixEnd;
}

// Whether `name` is one of the temporary names made for the file `targetName`.
bool isTemporaryName(const std::string& name, const std::string& targetName)
{
    const std::size_t end = sizeof kSuffixEnd - 1;
    if (name.size() != targetName.size() + 1 + kSuffixLetters + end || name.compare(0, targetName.size(), targetName) != 0 ||
        name[targetName.size()] != '.' || name.compare(name.size() - end, end, kSuffixEnd) != 0)
        return false;
    const std::string letters = name.substr(targetName.size() + 1, kSuffixLetters);
    return letters.find_first_not_of(kLetters) == std::string::npos;
}

// Removes the temporary file at `path` when it is a regular file that no
// live replacement holds (each holds a lock on its file until it is done).
void removeIfLeftOver(const std::string& path)
{
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    const int handle = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat opened {};
    if (::fstat(handle, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
        ::flock(handle, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(handle);
}

// Makes the rename itself durable. A failure here does not undo the rename, so
// it is not reported.
void syncFolderOf(const std::string& path)
{
    const int handle = ::open(nativepath::parent(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target) : m_target(resolvedTarget(target))
{
    struct stat existing {};
    const bool replacing = ::stat(m_target.c_str(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode))
        throw NilObjectException("Cannot create \"" + target + "\": it is not a regular file");

    // The presenter's files are theirs alone: a new file is made private,
    // and a replaced file keeps the permissions it had.
    for (int attempt = 0; attempt < 16 && m_handle < 0; ++attempt) {
        m_temporary = m_target + randomSuffix();
        m_handle = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_handle < 0 && errno != EEXIST)
            break;
    }
    if (m_handle < 0) {
        m_temporary.clear();
        throw NilObjectException(systemError("Cannot create", target));
    }
    // Held until the file is renamed or removed, so that removeLeftovers()
    // in another process never takes it for a leftover.
    ::flock(m_handle, LOCK_EX | LOCK_NB);
    if (replacing)
        ::fchmod(m_handle, existing.st_mode & 07777);
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

void ReplacementFile::commit()
{
    if (m_handle < 0)
        return;
    if (::fsync(m_handle) != 0) {
        const std::string message = systemError("Cannot write", m_target);
        discard();
        throw IOException(message);
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const std::string message = systemError("Cannot replace", m_target);
        discard();
        throw IOException(message);
    }
    m_temporary.clear();
    closeHandle();
    syncFolderOf(m_target);
}

void ReplacementFile::discard()
{
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    closeHandle();
}

void ReplacementFile::closeHandle()
{
    if (m_handle >= 0) {
        ::close(m_handle);
        m_handle = -1;
    }
}

void ReplacementFile::removeLeftovers(const std::string& target)
{
    std::string resolved;
    try {
        resolved = resolvedTarget(target);
    } catch (const NilObjectException&) {
        return;
    }
    const std::string folder = nativepath::parent(resolved);
    const std::string targetName = nativepath::lastComponent(resolved);
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        if (isTemporaryName(entry->d_name, targetName))
            removeIfLeftOver(nativepath::join(folder, entry->d_name));
    }
    ::closedir(entries);
}

}  // namespace fw
