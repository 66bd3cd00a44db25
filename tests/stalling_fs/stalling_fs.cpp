// A file system of one file, "picture", holding the bytes of the file named
// on the command line, until it gets SIGUSR1: from then on every request
// waits for ever, as a network share or a FUSE mount that stopped answering
// does. Killing it ends the waits (the kernel fails them).
//
//   corvane_stalling_fs SOURCE MOUNTPOINT

#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string g_bytes;
std::atomic<bool> g_stalled{false};

void waitWhileStalled()
{
    while (g_stalled)
        ::pause();
}

int fsGetattr(const char* path, struct stat* info, fuse_file_info*)
{
    waitWhileStalled();
    std::memset(info, 0, sizeof *info);
    if (std::strcmp(path, "/") == 0) {
        info->st_mode = S_IFDIR | 0755;
        info->st_nlink = 2;
        return 0;
    }
    if (std::strcmp(path, "/picture") != 0)
        return -ENOENT;
    info->st_mode = S_IFREG | 0644;
    info->st_nlink = 1;
    info->st_size = off_t(g_bytes.size());
    return 0;
}

int fsReaddir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    waitWhileStalled();
    fill(buffer, ".", nullptr, 0, fuse_fill_dir_flags(0));
    fill(buffer, "..", nullptr, 0, fuse_fill_dir_flags(0));
    fill(buffer, "picture", nullptr, 0, fuse_fill_dir_flags(0));
    return 0;
}

int fsOpen(const char* path, fuse_file_info* file)
{
    waitWhileStalled();
    if (std::strcmp(path, "/picture") != 0)
        return -ENOENT;
    // Every read comes here, never from the page cache.
    file->direct_io = 1;
    return 0;
}

int fsRead(const char*, char* buffer, size_t size, off_t offset, fuse_file_info*)
{
    waitWhileStalled();
    if (offset >= off_t(g_bytes.size()))
        return 0;
    const size_t count = std::min(size, g_bytes.size() - size_t(offset));
    std::memcpy(buffer, g_bytes.data() + offset, count);
    return int(count);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::ifstream source(argv[1], std::ios::binary);
    g_bytes.assign(std::istreambuf_iterator<char>(source), {});
    std::signal(SIGUSR1, [](int) { g_stalled = true; });
    fuse_operations operations{};
    operations.getattr = fsGetattr;
    operations.readdir = fsReaddir;
    operations.open = fsOpen;
    operations.read = fsRead;
    // Foreground, many threads: a stalled request holds only its own thread.
    char* arguments[] = {argv[0], const_cast<char*>("-f"), const_cast<char*>("-o"),
                         const_cast<char*>("attr_timeout=0,entry_timeout=0,negative_timeout=0"), argv[2], nullptr};
    return fuse_main(5, arguments, &operations, nullptr);
}
