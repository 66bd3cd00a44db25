/*
 * Turns a drag's URLs into a DragItem: each URL, in order, is resolved to a folder item, and the
 * first one that the named file type accepts is kept.
 */
#include "DragItem.h"

#include "FileType.h"

#include <QMimeData>
#include <QUrl>

namespace fw {

std::optional<DragItem> DragItem::fromMimeData(const QMimeData* data, const std::string& fileTypeName)
{
    const FileType* type = FileType::byName(fileTypeName);
    if (!data || !type || !data->hasUrls())
        return std::nullopt;
    for (const QUrl& url : data->urls()) {
        FolderItemPtr item = folderItemFromUrl(url);
        if (item && type->accepts(*item))
            return DragItem(std::move(item));
    }
    return std::nullopt;
}

}  // namespace fw
