/*
 * Takes a dropped file synchronously, decoding it at the shown size. On failure the path is still
 * stored and the old picture is kept.
 */
#include "DroppedPicture.h"

#include "App.h"
#include "ShownPicture.h"

#include "framework/Dialogs.h"

bool takeDroppedPicture(const fw::FolderItem& dropped, std::string& file, fw::PicturePtr& picture)
{
    // Lets any start-up load settle first, so it does not land after this drop.
    finishOpeningStartUpPictures();
    file = dropped.AbsolutePath();
    const fw::FolderItemPtr stored = fw::GetFolderItem(file, 0);
    fw::PicturePtr loaded = stored ? openShownPicture(*stored, shownPictureSize()) : nullptr;
    if (!loaded) {
        fw::MsgBox(QStringLiteral("Sorry, I am unable to open this file."));
        return false;
    }
    picture = std::move(loaded);
    return true;
}
