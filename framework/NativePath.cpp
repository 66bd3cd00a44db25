/*
 * Path helpers that work on raw bytes with no encoding: they normalize, split and join absolute
 * paths, and check names and folders, using stat for the folder check.
 */
#include "NativePath.h"

#include <sys/stat.h>

namespace fw::nativepath {

std::string normalizedAbsolute(const std::string& path)
{
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return {};
    std::string result;
    result.reserve(path.size());
    for (char c : path) {
        // Skips a slash when the last kept character is already a slash: "//a///b/" becomes
        // "/a/b/", and the trailing slash is dropped below.
        if (c == '/' && !result.empty() && result.back() == '/')
            continue;
        result += c;
    }
    if (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

std::string parent(const std::string& path)
{
    const auto slash = path.rfind('/');
    // A slash at index 0 means a top-level item such as "/a", whose parent is the root.
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string lastComponent(const std::string& path)
{
    if (path == "/")
        return path;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join(const std::string& folder, const std::string& name)
{
    // Avoids a double slash when joining onto the root.
    return folder == "/" ? folder + name : folder + '/' + name;
}

bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace fw::nativepath
