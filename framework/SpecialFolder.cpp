/*
 * Works out the configuration, application and resources folders from the environment, the running
 * executable and the password database, and returns each as a folder item. Preferences creates any
 * missing folders on the way; Resources is derived from ApplicationFolder. A test override, kept
 * in shared static state, replaces the executable-based lookup on every ApplicationFolder call.
 */
#include "SpecialFolder.h"

#include "ApplicationFolderForTesting.h"
#include "NativePath.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

std::string& applicationFolderOverride()
{
    // Empty means no override is set.
    static std::string folder;
    return folder;
}

std::string executablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminating null, and a length that fills the buffer may be cut short;
    // either failure falls back to Qt's path, which needs an application object.
    if (length > 0 && std::size_t(length) < sizeof buffer)
        return std::string(buffer, std::size_t(length));
    if (QCoreApplication::instance())
        return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    return {};
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    // A relative HOME is ignored in favour of the password database entry.
    if (home && home[0] == '/')
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : std::string();
}

// Creates the folder and any missing folders above it, each private to the user.
bool makeFolders(const std::string& folder)
{
    // Starting at index 1 keeps the leading slash out of the first prefix: "/a/b" makes "/a" and
    // then, once find gives npos, "/a/b". EEXIST is accepted, so the isDirectory check catches a
    // file in the way.
    for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return nativepath::isDirectory(folder);
}

}  // namespace

void setApplicationFolderForTesting(const std::string& folder)
{
    applicationFolderOverride() = folder;
}

namespace SpecialFolder {

FolderItemPtr Preferences()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (configHome && configHome[0] == '/') {
        folder = configHome;
    } else {
        const std::string home = homeFolder();
        if (home.empty())
            return nullptr;
        folder = nativepath::join(home, ".config");
    }
    folder = nativepath::normalizedAbsolute(folder);
    if (folder.empty() || !makeFolders(folder))
        return nullptr;
    return GetFolderItem(folder);
}

FolderItemPtr ApplicationFolder()
{
    if (!applicationFolderOverride().empty())
        return GetFolderItem(applicationFolderOverride());
    const std::string executable = nativepath::normalizedAbsolute(executablePath());
    if (executable.empty())
        return nullptr;
    // Two parents up: "/opt/x/bin/corvane" gives "/opt/x".
    return GetFolderItem(nativepath::parent(nativepath::parent(executable)));
}

FolderItemPtr Resources()
{
    const FolderItemPtr application = ApplicationFolder();
    const FolderItemPtr resources = application ? application->Child("Resources") : nullptr;
    return resources && resources->Directory() ? resources : nullptr;
}

}  // namespace SpecialFolder
}  // namespace fw
