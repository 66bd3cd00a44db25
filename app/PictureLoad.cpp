/*
 * Runs one picture read on a worker and hands its result back to the GUI thread. The worker calls
 * load(), stores the result under the lock and queues finish() on the application. A single-shot
 * timer also calls finish() once the bound runs out, and settle() can call it early. Whichever
 * reaches finish() first decides the result, because the first call sets done and the destructor
 * sets it too, so ready runs at most once. The State is shared by the worker, the queued call and
 * the timer, so it can outlive the PictureLoad that made it.
 */
#include "PictureLoad.h"

#include "ShownPicture.h"
#include "framework/DetachedWork.h"
#include "framework/FolderItem.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>

struct PictureLoad::State {
    // Written by the worker, read by the GUI thread.
    std::mutex lock;
    std::condition_variable answered;
    std::optional<Result> result;
    // The GUI thread's only.
    Ready ready;
    bool done = false;
};

namespace {

// Found stays NoItem when GetFolderItem gives nil, and only an existing file is decoded. An
// exception from the look-up, Exists or the decode is kept in failure, with found as far as it
// got.
PictureLoad::Result load(const std::string& path, QSize shownSize)
{
    PictureLoad::Result result;
    try {
        const fw::FolderItemPtr file = fw::GetFolderItem(path, 0);
        if (file)
            result.found = file->Exists() ? PictureLoad::Found::File : PictureLoad::Found::Missing;
        if (result.found == PictureLoad::Found::File)
            result.picture = openShownPicture(*file, shownSize);
    } catch (...) {
        result.failure = std::current_exception();
    }
    return result;
}

// Runs `ready` with the worker's result, or with a failure when there is none:
// once, and only while the load lives.
void finish(const std::shared_ptr<PictureLoad::State>& state)
{
    // A later call from the worker's queued call, the timer or settle() stops here, as does any
    // call after the destructor ran.
    if (state->done)
        return;
    state->done = true;
    PictureLoad::Result result;
    {
        const std::lock_guard<std::mutex> hold(state->lock);
        if (state->result)
            result = *state->result;
        else
            result.failure = std::make_exception_ptr(std::runtime_error("the file system did not answer"));
    }
    // `ready` may destroy the load, and this state with it but for the copy.
    const auto keep = state;
    const PictureLoad::Ready ready = std::move(state->ready);
    if (ready)
        ready(result);
}

}  // namespace

PictureLoad::PictureLoad(const std::string& path, QSize shownSize, Ready ready, std::chrono::milliseconds bound)
    : m_state(std::make_shared<State>())
{
    m_state->ready = std::move(ready);
    // The lambda holds its own copies of the state, path and size, never the PictureLoad itself,
    // so it can end long after the load is gone.
    fw::runDetached([state = m_state, path, shownSize] {
        Result result = load(path, shownSize);
        const std::lock_guard<std::mutex> hold(state->lock);
        state->result = std::move(result);
        state->answered.notify_all();
        // With no application instance nothing is queued, and the result waits for settle() or the
        // timer.
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, [state] { finish(state); }, Qt::QueuedConnection);
    });
    // With m_timerContext as the context, the timer goes when the load goes. A timer that fires
    // before the worker answers finishes with the "did not answer" failure, and any later answer
    // is dropped.
    QTimer::singleShot(bound, &m_timerContext, [state = m_state] { finish(state); });
}

PictureLoad::~PictureLoad()
{
    // Any finish() still queued then returns at once, and clearing ready releases what it captured
    // now rather than when the worker ends.
    m_state->done = true;
    m_state->ready = nullptr;
}

bool PictureLoad::isDone() const { return m_state->done; }

bool PictureLoad::settle(std::chrono::steady_clock::time_point deadline)
{
    bool answered = false;
    {
        std::unique_lock<std::mutex> hold(m_state->lock);
        // wait_until gives the predicate's value at the deadline, so a result that lands just as
        // time runs out still counts.
        answered = m_state->answered.wait_until(hold, deadline, [&] { return m_state->result.has_value(); });
    }
    if (!answered)
        return m_state->done;
    // `ready` may destroy this load.
    finish(m_state);
    return true;
}
