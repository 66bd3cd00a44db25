#pragma once

// Tells whether anything opened a file (a FIFO or a device node too) while
// the watch was on, through inotify: the event is queued by the open call
// itself, so no wait is needed afterwards.

#include <gtest/gtest.h>

#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : m_queue(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_queue, 0);
        EXPECT_GE(::inotify_add_watch(m_queue, path.c_str(), IN_OPEN), 0) << path;
    }
    ~OpenWatch() { ::close(m_queue); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Whether an open was seen since the watch began.
    bool opened()
    {
        alignas(inotify_event) char events[4096];
        const ssize_t length = ::read(m_queue, events, sizeof events);
        m_opened = m_opened || length > 0;
        return m_opened;
    }

private:
    int m_queue;
    bool m_opened = false;
};

// Makes a character device node like /dev/null at `path`; false where the
// system does not let this user make device nodes.
inline bool makeNullDevice(const std::string& path)
{
    return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
}
