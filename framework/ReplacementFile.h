#pragma once

#include <string>

namespace fw {

// A new file that takes the place of `target` only when it is committed, so a
// crash, a full disk or a failed write never leaves a damaged or half-written
// file behind: until then the old file (if any) stays as it was.
//
// Works on byte paths with POSIX calls (Qt's file classes cannot name a file
// whose name is not valid UTF-8). The new file is written beside the target,
// in the same folder, so the final rename stays on one file system. A target
// that is a symbolic link, even one to a file that does not exist yet, is
// written at the file it points to, and the link stays.
class ReplacementFile {
public:
    // Opens a fresh temporary file beside `target` for writing. Throws
    // NilObjectException when it cannot be made (the folder is missing, is not
    // a folder or is not writable, the target is a folder, or a link whose
    // file's folder is missing).
    explicit ReplacementFile(const std::string& target);
    // Discards the temporary file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The descriptor to write to; it stays owned by this object until commit().
    int handle() const { return m_handle; }

    // Syncs the data to disk and renames the temporary file over the target.
    // A new file is private to the user (0600); a replaced one keeps its mode.
    // Throws IOException when that fails; the temporary file is then removed
    // and the target is untouched.
    void commit();
    // Removes the temporary file; the target is untouched.
    void discard();

    // Removes the temporary files that replacements of `target` left behind
    // when their process was killed: only names of their own pattern, only
    // regular files, and none that a live replacement still holds.
    static void removeLeftovers(const std::string& target);

private:
    void closeHandle();

    std::string m_target;
    std::string m_temporary;
    int m_handle = -1;
};

}  // namespace fw
