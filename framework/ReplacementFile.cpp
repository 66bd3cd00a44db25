#include "ReplacementFile.h"

#include "Exceptions.h"
#include "NativePath.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

std::string systemError(const std::string& what, const std::string& path)
{
    return what + " \"" + path + "\": " + std::strerror(errno);
}

// A symbolic link is replaced at the file it points to, so the link survives
// (configuration folders are often links into a dotfiles repository).
std::string resolvedTarget(const std::string& target)
{
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return target;
    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved) == nullptr)
        return target;
    return resolved;
}

std::string randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(".");
    for (int i = 0; i < 8; ++i)
        suffix += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return suffix + ".new";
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

    // Mode 0666 lets the umask decide a new file's permissions, as for any
    // file the user creates; a replaced file keeps its own permissions.
    for (int attempt = 0; attempt < 16 && m_handle < 0; ++attempt) {
        m_temporary = m_target + randomSuffix();
        m_handle = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_handle < 0 && errno != EEXIST)
            break;
    }
    if (m_handle < 0)
        throw NilObjectException(systemError("Cannot create", target));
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
    closeHandle();
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const std::string message = systemError("Cannot replace", m_target);
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
        throw IOException(message);
    }
    m_temporary.clear();
    syncFolderOf(m_target);
}

void ReplacementFile::discard()
{
    closeHandle();
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

void ReplacementFile::closeHandle()
{
    if (m_handle >= 0) {
        ::close(m_handle);
        m_handle = -1;
    }
}

}  // namespace fw
