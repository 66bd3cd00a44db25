#include "FolderItem.h"

#include "Exceptions.h"
#include "NativePath.h"
#include "PictureReader.h"
#include "ReplacementFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

// An open regular file, or -1 with the reason it was refused.
struct OpenedFile {
    int handle = -1;
    std::string failure;
};

// Opens an existing regular file, and nothing else: the type is checked
// before the open, so a FIFO, socket or device under the name (a serial port,
// a watchdog) is never opened. O_NONBLOCK and O_NOCTTY keep a file swapped in
// between the check and the open from blocking the program or becoming its
// terminal; the open file must then be the very file that was checked.
OpenedFile openRegularFile(const std::string& path, bool readWrite)
{
    struct stat checked {};
    if (::stat(path.c_str(), &checked) != 0)
        return {-1, std::strerror(errno)};
    if (!S_ISREG(checked.st_mode))
        return {-1, "not a regular file"};
    const int handle = ::open(path.c_str(), (readWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return {-1, std::strerror(errno)};
    struct stat opened {};
    if (::fstat(handle, &opened) != 0 || opened.st_dev != checked.st_dev || opened.st_ino != checked.st_ino) {
        ::close(handle);
        return {-1, "the file changed while it was being opened"};
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return {handle, {}};
}

}  // namespace

FolderItemPtr FolderItem::make(std::string normalizedPath)
{
    return FolderItemPtr(new FolderItem(std::move(normalizedPath)));
}

FolderItem::FolderItem(std::string normalizedPath) : m_path(std::move(normalizedPath)) {}

std::string FolderItem::Name() const
{
    return nativepath::lastComponent(m_path);
}

bool FolderItem::Exists() const
{
    struct stat info {};
    return ::stat(m_path.c_str(), &info) == 0;
}

std::string FolderItem::Stamp() const
{
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0)
        return {};
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) +
           ':' + std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec);
}

bool FolderItem::Directory() const
{
    return nativepath::isDirectory(m_path);
}

FolderItemPtr FolderItem::Child(const std::string& name) const
{
    if (!nativepath::isPlainName(name) || !Directory())
        return nullptr;
    return make(nativepath::join(m_path, name));
}

FolderItemPtr FolderItem::Parent() const
{
    if (m_path == "/")
        return nullptr;
    return make(nativepath::parent(m_path));
}

PicturePtr FolderItem::OpenAsPicture(const QSize& shownSize, const QByteArray& likelyFormat) const
{
    const int handle = openRegularFile(m_path, false).handle;
    if (handle < 0)
        return nullptr;
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return nullptr;
    }
    return readPicture(file, shownSize, likelyFormat);
}

BinaryStreamPtr FolderItem::OpenAsBinaryFile(bool readWrite) const
{
    const OpenedFile opened = openRegularFile(m_path, readWrite);
    if (opened.handle < 0)
        throw NilObjectException("Cannot open \"" + m_path + "\": " + opened.failure);
    return BinaryStream::overOpenFile(opened.handle, readWrite);
}

BinaryStreamPtr FolderItem::CreateBinaryFile(const std::string& /*fileTypeName*/) const
{
    return BinaryStream::overReplacement(std::make_unique<ReplacementFile>(m_path));
}

QString FolderItem::pathForQt() const
{
    return QFile::decodeName(QByteArray::fromStdString(m_path));
}

}  // namespace fw
