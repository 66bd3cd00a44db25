#include "RuntimeFolder.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

bool isPrivateFolder(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

}  // namespace

std::string privateRuntimeFolder()
{
    struct stat info {};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && ::stat(runtime, &info) == 0 && isPrivateFolder(info))
        return runtime;
    const std::string own = "/tmp/corvane-" + std::to_string(::geteuid());
    // Anyone may make a folder in /tmp: a link or a folder already there under
    // this name is taken only if it is a folder of the user's own, closed to others.
    ::mkdir(own.c_str(), 0700);
    if (::lstat(own.c_str(), &info) == 0 && isPrivateFolder(info))
        return own;
    return {};
}

}  // namespace fw
