#pragma once

#include "framework/FolderItem.h"
#include "framework/Picture.h"

#include <QObject>

#include <exception>
#include <functional>
#include <future>
#include <string>
#include <thread>

// The logo or the still file of the start-up: looked up at once, decoded on a
// worker thread at the size it is shown (openShownPicture), so the pads paint
// while a large photo is decoded.
class PictureLoad {
public:
    // What the path gave: no file item, an item with no file there, or a file.
    enum class Found { NoItem, Missing, File };
    struct Result {
        Found found = Found::NoItem;
        // The file's picture; nil when it is no picture or not Found::File.
        fw::PicturePtr picture;
    };

    // Starts at once. `ready`, when given, runs later on this (the GUI)
    // thread, from the event loop, once take() has its result.
    PictureLoad(const std::string& path, std::function<void()> ready);
    // Waits for the worker.
    ~PictureLoad();
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;

    // `ready` has run.
    bool isDone() const { return m_done; }
    // take() has been called.
    bool isTaken() const { return m_taken; }
    // The result, waiting for the worker when it is still decoding. Rethrows
    // a failure raised while looking the file up or decoding it.
    Result take();

private:
    Result m_result;
    std::exception_ptr m_failure;
    std::future<fw::PicturePtr> m_picture;
    bool m_done = false;
    bool m_taken = false;
    // Receives `ready`; calls posted to it die with it.
    QObject m_receiver;
    std::thread m_worker;
};
