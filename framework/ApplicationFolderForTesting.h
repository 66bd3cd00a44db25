#pragma once

#include <string>

namespace fw {

// Makes SpecialFolder::ApplicationFolder (and so colon paths and the
// resources folder) answer `folder`, an absolute path, in place of the
// executable's folder. An empty path returns to the executable's folder.
void setApplicationFolderForTesting(const std::string& folder);

}  // namespace fw
