/*
 * Resolves program paths into folder items. Colon paths are split into components, each checked as
 * a plain name, then joined onto the application folder; other paths are normalized as absolute
 * POSIX paths. Either way, an item is made only when its parent folder exists. folderItemFromUrl
 * sends local file URLs through the same resolution.
 */
#include "FolderItem.h"

#include "NativePath.h"
#include "SpecialFolder.h"

#include <QUrl>

#include <optional>
#include <vector>

namespace fw {
namespace {

// The native path of a colon path (":graphics:logo.jpg"), below the
// application's folder; nothing when a component is not a plain name.
std::optional<std::string> resolveColonPath(const std::string& path)
{
    std::vector<std::string> components;
    std::size_t start = 1;
    while (true) {
        // Splitting starts at index 1 to skip the leading colon. ":graphics:logo.jpg" gives
        // graphics and logo.jpg, while "::a" gives an empty first component that isPlainName later
        // rejects.
        const auto colon = path.find(':', start);
        components.push_back(path.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    // A trailing colon marks a folder (":graphics:"), so the last component
    // alone may be empty.
    if (components.back().empty())
        components.pop_back();
    for (const auto& component : components) {
        if (!nativepath::isPlainName(component))
            return std::nullopt;
    }

    const FolderItemPtr applicationFolder = SpecialFolder::ApplicationFolder();
    if (!applicationFolder)
        return std::nullopt;
    std::string resolved = applicationFolder->AbsolutePath();
    for (const auto& component : components)
        resolved = nativepath::join(resolved, component);
    return resolved;
}

}  // namespace

FolderItemPtr GetFolderItem(const std::string& path, int pathMode)
{
    if (pathMode != 0 || path.empty())
        return nullptr;
    std::string native;
    if (path.front() == ':') {
        const auto resolved = resolveColonPath(path);
        if (!resolved)
            return nullptr;
        native = *resolved;
    } else {
        native = nativepath::normalizedAbsolute(path);
    }
    if (native.empty())
        return nullptr;
    // The root has no parent to check. For other paths a missing parent folder gives nil, while a
    // missing final item is still returned.
    if (native != "/" && !nativepath::isDirectory(nativepath::parent(native)))
        return nullptr;
    return FolderItem::make(native);
}

FolderItemPtr folderItemFromUrl(const QUrl& url)
{
    const bool thisHost = url.host().isEmpty() || url.host() == QLatin1String("localhost");
    if (!url.isValid() || url.scheme() != QLatin1String("file") || !thisHost)
        return nullptr;
    // Percent-decoding the fully encoded path recovers the raw bytes, so a non-UTF-8 name reaches
    // GetFolderItem unchanged.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return GetFolderItem(bytes.toStdString());
}

}  // namespace fw
