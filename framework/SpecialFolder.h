#pragma once

#include "FolderItem.h"

// The folders the system gives the program.
namespace fw::SpecialFolder {

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config. Created (with mode 0700) when missing; nil when it
// cannot be made.
FolderItemPtr Preferences();

// The folder that holds the application: the parent of the executable's
// folder, <dir> for <dir>/bin/corvane. Nil when it cannot be found.
FolderItemPtr ApplicationFolder();

// The application's resources: the folder "Resources" in the application's
// folder. Nil when there is none.
FolderItemPtr Resources();

}  // namespace fw::SpecialFolder
