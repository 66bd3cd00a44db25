/*
 * Counts detached threads so the program can tell at exit whether any still run.
 */
#include "DetachedWork.h"

#include <atomic>
#include <thread>

namespace fw {
namespace {

std::atomic<int> running{0};

}  // namespace

void runDetached(std::function<void()> work)
{
    // Counted before the thread starts, so detachedWorkRunning sees it at once.
    ++running;
    std::thread([work = std::move(work)] {
        work();
        --running;
    }).detach();
}

bool detachedWorkRunning() { return running > 0; }

}  // namespace fw
