#pragma once

#include "framework/Picture.h"

#include <QObject>
#include <QSize>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

// A look-up and decode of a logo or still file on a worker thread, at the size
// it is shown (openShownPicture). No file access of it runs on the GUI thread,
// and the worker is never joined: a file system that stops answering holds
// only the worker, and the program stays usable and can quit.
class PictureLoad {
public:
    // What the path gave: no file item, an item with no file there, or a file.
    enum class Found { NoItem, Missing, File };
    struct Result {
        Found found = Found::NoItem;
        // The file's picture; nil when it is no picture or not Found::File.
        fw::PicturePtr picture;
        // A failure raised while looking the file up or decoding it, or the
        // file system's silence past the bound.
        std::exception_ptr failure;
    };
    using Ready = std::function<void(const Result&)>;

    // How long a file system may leave a load unanswered before the load
    // counts as failed.
    static constexpr std::chrono::milliseconds unansweredBound{10000};

    // Starts at once. `ready` runs once on this (the GUI) thread, from the
    // event loop (or from settle()), with the result, or with a failure when
    // the worker has not answered within `bound`. Never after this object is
    // destroyed.
    PictureLoad(const std::string& path, QSize shownSize, Ready ready,
                std::chrono::milliseconds bound = unansweredBound);
    // Never waits: a worker still reading is left to end on its own, and its
    // result is dropped.
    ~PictureLoad();
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;

    // `ready` has run.
    bool isDone() const;
    // Waits for the worker until `deadline` at most; when its result is in by
    // then, runs `ready` now. Returns isDone().
    bool settle(std::chrono::steady_clock::time_point deadline);

    struct State;

private:
    std::shared_ptr<State> m_state;
    // The bound's timer dies with it.
    QObject m_timerContext;
};
