#pragma once

#include "BinaryStream.h"
#include "Picture.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>
#include <string>

class QUrl;

namespace fw {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

// A file or folder, named by its native absolute POSIX path, which may or may
// not exist. The path is bytes: a name that is not valid UTF-8 is kept
// unchanged, and every file access goes through POSIX calls with these bytes.
class FolderItem {
public:
    // The native absolute path, with no trailing slash (except for "/").
    const std::string& AbsolutePath() const { return m_path; }
    // The last component of the path ("/" for the root folder).
    std::string Name() const;

    bool Exists() const;
    // What changes whenever the file is replaced or written: its identity,
    // size and modification time. Empty when the file does not exist.
    std::string Stamp() const;
    bool Directory() const;

    // The item named `name` in this folder, whether it exists or not. Nil when
    // this item is not an existing folder, or when `name` is not a plain name
    // (empty, ".", "..", or holding a slash).
    FolderItemPtr Child(const std::string& name) const;
    // The folder that holds this item; nil for the root folder.
    FolderItemPtr Parent() const;

    // The file's picture, in any format the picture reader knows, recognised by
    // its content. Nil when the item is missing, is no regular file, or is no
    // picture the reader can decode within its size limits. A non-empty
    // `shownSize` bounds the decoded size as readPicture does; `likelyFormat`
    // is tried first, as readPicture does.
    PicturePtr OpenAsPicture(const QSize& shownSize = {}, const QByteArray& likelyFormat = {}) const;

    // The file for reading, or for reading and writing in place when
    // `readWrite`. Throws NilObjectException when the file cannot be opened
    // (missing, no regular file, no permission).
    BinaryStreamPtr OpenAsBinaryFile(bool readWrite) const;

    // A stream whose bytes replace this file, or create it, when the stream's
    // Close() succeeds; until then the file on disk is untouched. The file-type
    // name is the name of a registered FileType; this system keeps no Mac OS
    // type or creator with a file, so it does not change what is written.
    // Throws NilObjectException when the file cannot be created (the folder is
    // missing or is no folder, no permission, or this item is a folder).
    BinaryStreamPtr CreateBinaryFile(const std::string& fileTypeName) const;

    // The path as Qt's file classes and dialogs take it. A name that is not
    // valid UTF-8 does not survive this conversion: use it for display and for
    // Qt widgets only, never to name the file again.
    QString pathForQt() const;

private:
    friend FolderItemPtr GetFolderItem(const std::string& path, int pathMode);
    explicit FolderItem(std::string normalizedPath);
    static FolderItemPtr make(std::string normalizedPath);

    std::string m_path;
};

// The item a path names, by path mode 0 (the only mode this system knows;
// other modes give nil):
// - an absolute POSIX path ("/home/ann/logo.jpg") names that file;
// - a path beginning with a colon is relative to the application's folder
//   (SpecialFolder::ApplicationFolder), with colons between its components:
//   ":graphics:logo.jpg" is <application folder>/graphics/logo.jpg, and
//   ":graphics:" the folder graphics itself.
// Three outcomes: nil when the path cannot be resolved; an item that does not
// exist for a missing file in an existing folder; an item that exists.
// Nil for: an empty path; a path whose folder does not exist; a relative path
// without a leading colon (a program launched from the desktop has no working
// folder a person could mean); a colon path with an empty component in the
// middle ("::"), a "." or ".." component, or a component holding a slash, so a
// colon path never leads out of the application's folder.
FolderItemPtr GetFolderItem(const std::string& path, int pathMode = 0);

// The item for a local file URL, as a drag or a dialog gives it, decoded to
// the path's bytes (percent-encoded bytes that are not UTF-8 survive). Nil
// for other URLs and where GetFolderItem gives nil.
FolderItemPtr folderItemFromUrl(const QUrl& url);

}  // namespace fw
