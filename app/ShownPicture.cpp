/*
 * shownPictureSize gives the target size on the GUI thread, and openShownPicture decodes a file
 * once at that size and shares the result. A process-wide list, guarded by one mutex, keys each
 * entry by path, file stamp and decode size and holds a weak pointer to the picture. A live match
 * is returned as it is; otherwise the file is decoded outside the lock and the list entry for that
 * file and stamp is replaced.
 */
#include "ShownPicture.h"

#include "framework/Screens.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Decoded {
    std::string path;
    std::string stamp;
    QSize shownSize;
    std::weak_ptr<fw::Picture> picture;
};

std::mutex decodedLock;
// Held weakly: a picture nobody shows any more is not kept for a later call.
std::vector<Decoded> decoded;

}  // namespace

QSize shownPictureSize()
{
    const fw::ScreenInfo screen = fw::Screen(fw::ScreenCount() > 1 ? 1 : 0);
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The logical screen size times the device pixel ratio, rounded up: a 1440×900 screen at ratio
    // 2 gives 2880×1800.
    return {static_cast<int>(std::ceil(screen.Width * ratio)), static_cast<int>(std::ceil(screen.Height * ratio))};
}

fw::PicturePtr openShownPicture(const fw::FolderItem& file, const QSize& shownSize)
{
    const std::string stamp = file.Stamp();
    const auto sameFile = [&](const Decoded& entry) {
        return entry.path == file.AbsolutePath() && entry.stamp == stamp;
    };
    // A decode for a larger output serves a smaller one: stretched, it looks
    // the same.
    const auto serves = [&](const Decoded& entry) {
        return sameFile(entry) && entry.shownSize.width() >= shownSize.width()
            && entry.shownSize.height() >= shownSize.height();
    };
    {
        const std::lock_guard<std::mutex> hold(decodedLock);
        const auto found = std::find_if(decoded.begin(), decoded.end(), serves);
        if (found != decoded.end()) {
            // When the first entry that serves has lost its picture, the file is decoded again and
            // no later entry is tried.
            if (fw::PicturePtr picture = found->picture.lock())
                return picture;
        }
    }

    // The decode runs outside the lock, so two threads may decode the same file at once; the later
    // insert replaces the earlier entry.
    fw::PicturePtr picture = file.OpenAsPicture(shownSize);
    // A file with an empty stamp is decoded on every call and never listed.
    if (!picture || stamp.empty())
        return picture;
    const std::lock_guard<std::mutex> hold(decodedLock);
    // Keeps at most one entry per path and stamp, and drops every expired entry at each insert.
    std::erase_if(decoded, [&](const Decoded& entry) { return entry.picture.expired() || sameFile(entry); });
    decoded.push_back({file.AbsolutePath(), stamp, shownSize, picture});
    return picture;
}
