#pragma once

#include "FolderItem.h"

#include <memory>
#include <optional>
#include <string>

class QMimeData;

namespace fw {

// What a drag carries onto a control: here, a file.
class DragItem {
public:
    explicit DragItem(FolderItemPtr item) : m_item(std::move(item)) {}

    // The first local file of the drag that the named file type accepts, or
    // nothing when the drag carries none.
    static std::optional<DragItem> fromMimeData(const QMimeData* data, const std::string& fileTypeName);

    bool FolderItemAvailable() const { return m_item != nullptr; }
    FolderItemPtr FolderItem() const { return m_item; }

private:
    FolderItemPtr m_item;
};

}  // namespace fw
