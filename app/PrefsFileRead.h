#pragma once

#include "PrefsRecord.h"

#include <string>

namespace fw {
class FolderItem;
}

// What the start-up read of an existing preferences file found.
struct PrefsFileRead {
    PrefsRecordRead record;
    // For a damaged file: the name of its copy beside it, or empty when the
    // copy could not be made, with the reason.
    std::string copyName;
    std::string copyFailure;
};

// Reads the preferences file into the shared state. The fields it does not
// hold take their first-run values (but for the small pad's position). A file
// that is not the record exactly, shorter or longer, is damaged: its bytes
// are copied to a new file beside it, "Corvane Prefs.damaged" (or "-2", "-3"
// and on after it when that name is taken), so replacing it on quit loses
// nothing, not even an earlier copy.
// Throws NilObjectException when the file cannot be opened.
PrefsFileRead readPrefsFile(const fw::FolderItem& file);
