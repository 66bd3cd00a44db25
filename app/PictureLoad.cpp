#include "PictureLoad.h"

#include "ShownPicture.h"

#include <QMetaObject>

PictureLoad::PictureLoad(const std::string& path, std::function<void()> ready)
{
    std::function<void()> done;
    if (ready) {
        done = [this, ready = std::move(ready)] {
            m_done = true;
            ready();
        };
    }
    const auto post = [this](std::function<void()> call) {
        if (call)
            QMetaObject::invokeMethod(&m_receiver, std::move(call), Qt::QueuedConnection);
    };

    fw::FolderItemPtr file;
    try {
        file = fw::GetFolderItem(path, 0);
        if (file)
            m_result.found = file->Exists() ? Found::File : Found::Missing;
    } catch (...) {
        m_failure = std::current_exception();
    }
    if (m_failure || m_result.found != Found::File) {
        post(std::move(done));
        return;
    }

    std::promise<fw::PicturePtr> decoded;
    m_picture = decoded.get_future();
    m_worker = std::thread([file, shownSize = shownPictureSize(), decoded = std::move(decoded), post,
                            done = std::move(done)]() mutable {
        try {
            decoded.set_value(openShownPicture(*file, shownSize));
        } catch (...) {
            decoded.set_exception(std::current_exception());
        }
        post(std::move(done));
    });
}

PictureLoad::~PictureLoad()
{
    if (m_worker.joinable())
        m_worker.join();
}

PictureLoad::Result PictureLoad::take()
{
    m_taken = true;
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (m_picture.valid())
        m_result.picture = m_picture.get();
    return m_result;
}
