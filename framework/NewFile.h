#pragma once

#include <string>

namespace fw {

class FolderItem;

// Writes `bytes` to a file in `folder` that did not exist before: `name`, or
// else `name-2`, `name-3` and on, the first name that nothing holds, not even
// a link. It never replaces a file and never follows a link. The file is
// private to the user (0600) and synced to disk. Returns the name it took.
// Throws IOException when no such file could be written; nothing of it is
// left behind then.
std::string writeNewFile(const FolderItem& folder, const std::string& name, const std::string& bytes);

}  // namespace fw
