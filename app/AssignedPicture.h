#pragma once

#include "PictureKind.h"
#include "framework/FolderItem.h"

#include <QString>

// A logo or still the presenter drops or chooses. Its path is stored at once;
// the picture is read on a worker, so a slow file system never holds the
// pads, and takes its place when the read comes in (the preferences window's
// wells show it then). A read still under way is dropped by a later drop or
// choice of the same kind. A path too long for the preferences file is told
// at once, so the picture is not silently lost at the next start.

// A drop: when the file is no picture, or its file system does not answer
// within PictureLoad's bound, the picture stays as it was, with a message.
void takeDroppedPicture(const fw::FolderItem& dropped, PictureKind kind);

// A choice in the picture chooser: when the file is no picture,
// `invalidMessage` and then the NoPreview picture; when its file system fails
// or does not answer, the NoPreview picture and then a message.
void takeChosenPicture(const fw::FolderItem& chosen, PictureKind kind, const QString& invalidMessage);
