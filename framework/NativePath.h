#pragma once

#include <string>

// Native POSIX paths held as bytes: no encoding is assumed, so a name that is
// not valid UTF-8 passes through unchanged.
namespace fw::nativepath {

// `path` with repeated slashes collapsed and no trailing slash (except "/"),
// or empty when it is not absolute or holds a NUL byte.
std::string normalizedAbsolute(const std::string& path);

// The folder part of a normalized absolute path ("/" for "/" and "/a").
std::string parent(const std::string& path);
// The last component of a normalized absolute path ("/" for "/").
std::string lastComponent(const std::string& path);
// `folder` followed by `name`.
std::string join(const std::string& folder, const std::string& name);

// A name that stays inside its folder: not empty, not "." or "..", and
// without a slash or a NUL byte.
bool isPlainName(const std::string& name);

// Whether the path names an existing folder (following symbolic links).
bool isDirectory(const std::string& path);

}  // namespace fw::nativepath
