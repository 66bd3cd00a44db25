#include "SingleInstance.h"

#include "FrontRequests.h"
#include "RuntimeFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fw {
namespace {

// How long a later copy waits for the copy that holds the display: one still
// starting up answers once its event loop runs.
constexpr std::chrono::seconds answerBound{5};

}  // namespace

SingleInstance::SingleInstance(const std::string& display, std::function<void()> bringToFront)
{
    const std::string folder = privateRuntimeFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "Corvane: no private folder for its lock (XDG_RUNTIME_DIR or /tmp/corvane-%u); another "
                             "copy may start beside this one.\n",
                     unsigned(::geteuid()));
        return;
    }
    const std::string base = folder + "/corvane-" + displayKey(display);
    const std::string lockPath = base + ".lock";
    const std::string socketPath = base + ".socket";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        std::fprintf(stderr, "Corvane: cannot open its lock %s (%s); another copy may start beside this one.\n",
                     lockPath.c_str(), std::strerror(errno));
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + answerBound;
    for (;;) {
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
            m_lock = lock;
            m_listener = std::make_unique<FrontRequestListener>(socketPath, std::move(bringToFront));
            if (!m_listener->listening())
                std::fprintf(stderr, "Corvane: cannot listen at %s (%s); another copy will start beside this one.\n",
                             socketPath.c_str(), std::strerror(errno));
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            std::fprintf(stderr, "Corvane: cannot take its lock %s (%s); another copy may start beside this one.\n",
                         lockPath.c_str(), std::strerror(errno));
            ::close(lock);
            return;
        }
        if (askToComeToFront(socketPath, deadline)) {
            m_anotherCopyAnswered = true;
            ::close(lock);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        // The copy that holds the lock has not begun to listen yet, or is
        // ending and lets go of the lock in a moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(lock);
    std::fprintf(stderr, "Corvane: another copy holds %s but does not answer; this one starts beside it.\n",
                 lockPath.c_str());
}

SingleInstance::~SingleInstance()
{
    // The socket goes while the lock is still held, so a later copy's socket
    // is never the one removed.
    m_listener.reset();
    if (m_lock >= 0)
        ::close(m_lock);
}

std::string displayKey(const std::string& display)
{
    std::string key = display;
    const auto colon = key.rfind(':');
    if (colon != std::string::npos) {
        const auto dot = key.find('.', colon);
        if (dot != std::string::npos)
            key.erase(dot);
    }
    std::replace(key.begin(), key.end(), '/', '_');
    return key;
}

}  // namespace fw
