/*
 * Assigns a dropped or chosen logo or still. Each call stores the new path at once, drops the
 * start-up's load of that kind, and starts a worker read. The read's callback applies the per-call
 * `take` only if the path is still the current one, then repaints the preferences wells.
 */
#include "AssignedPicture.h"

#include "App.h"
#include "PictureLoad.h"
#include "PictureResources.h"
#include "PrefsRecord.h"
#include "ShownPicture.h"
#include "framework/Dialogs.h"
#include "settings/Prefs.h"

#include <functional>
#include <memory>

namespace {

// The read of each kind still under way.
std::unique_ptr<PictureLoad>& pendingRead(PictureKind kind)
{
    // One slot per kind, kept for the program's life; each assign overwrites its kind's slot with
    // the new read.
    static std::unique_ptr<PictureLoad> logo;
    static std::unique_ptr<PictureLoad> still;
    return kind == PictureKind::Logo ? logo : still;
}

void showInWells()
{
    // The wells exist only while the preferences window is open, so there is nothing to repaint
    // otherwise.
    if (!fw::isOpen<Prefs>())
        return;
    fw::instance<Prefs>()->Canvas2->Refresh(true);
    fw::instance<Prefs>()->Canvas3->Refresh(true);
}

// Stores `path` as the picture's path and reads it; `take` gets the result
// unless another drop or choice of the kind came first.
void assign(const std::string& path, PictureKind kind, std::function<void(const PictureLoad::Result&)> take)
{
    // Done first, so a start-up load of this kind that answers later cannot overwrite the
    // presenter's picture.
    forgetStartUpPicture(kind);
    pictureFile(kind) = path;
    pendingRead(kind) = std::make_unique<PictureLoad>(
        path, shownPictureSize(), [kind, path, take = std::move(take)](const PictureLoad::Result& loaded) {
            // A newer drop or choice of the kind has changed the path. For example, drop A and
            // then B: if A's result comes in after, the stored path is B, so A is ignored.
            if (pictureFile(kind) != path)
                return;
            take(loaded);
            showInWells();
        });
    // Told at once, before the read answers, whatever its result.
    if (!prefsRecordHolds(path))
        fw::MsgBox(QStringLiteral("The path of this picture is longer than %1 bytes, so Corvane cannot remember "
                                  "it: it is shown until Corvane quits.")
                       .arg(longestPrefsText));
}

}  // namespace

void takeDroppedPicture(const fw::FolderItem& dropped, PictureKind kind)
{
    assign(dropped.AbsolutePath(), kind, [kind](const PictureLoad::Result& loaded) {
        // A drop with no picture keeps the old one and only tells the presenter.
        if (loaded.picture)
            pictureOf(kind) = loaded.picture;
        else
            fw::MsgBox(QStringLiteral("Sorry, I am unable to open this file."));
    });
}

void takeChosenPicture(const fw::FolderItem& chosen, PictureKind kind, const QString& invalidMessage)
{
    assign(chosen.AbsolutePath(), kind, [kind, invalidMessage](const PictureLoad::Result& loaded) {
        fw::PicturePtr& picture = pictureOf(kind);
        // Unlike a drop, a choice always replaces the picture: on failure NoPreview comes before
        // the message, and on an invalid file the message comes first.
        if (loaded.failure) {
            picture = NoPreview();
            fw::MsgBox(QStringLiteral("Not able to open that graphic file."));
        } else if (loaded.picture) {
            picture = loaded.picture;
        } else {
            fw::MsgBox(invalidMessage);
            picture = NoPreview();
        }
    });
}
