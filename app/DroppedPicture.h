#pragma once

#include "framework/FolderItem.h"
#include "framework/Picture.h"

#include <string>

// Takes a dropped file as the logo or the still: the path is stored even when
// the file is no picture, and the picture shown then stays, with a message.
// Returns whether the picture changed.
bool takeDroppedPicture(const fw::FolderItem& dropped, std::string& file, fw::PicturePtr& picture);
