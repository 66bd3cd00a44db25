#pragma once

#include <QFile>

#include <cstdint>
#include <memory>
#include <string>

namespace fw {

class ReplacementFile;
class BinaryStream;
using BinaryStreamPtr = std::shared_ptr<BinaryStream>;

// A file read and written as big-endian binary values. File items make them
// (FolderItem::OpenAsBinaryFile, FolderItem::CreateBinaryFile).
//
// Reading past the end never fails: a value that is not all there reads as 0,
// a text that is not all there reads as empty, and the stream is then at its
// end; ReadPastEnd() tells afterwards that it happened. Reading or writing a closed stream, writing a stream opened for reading
// only, or reading a stream made by CreateBinaryFile throws IOException.
class BinaryStream {
public:
    // A stream over an open file, which it owns: for reading, and for writing in
    // place when `writable`.
    static BinaryStreamPtr overOpenFile(int handle, bool writable);
    // A write-only stream whose bytes replace the file only when Close() succeeds.
    static BinaryStreamPtr overReplacement(std::unique_ptr<ReplacementFile> replacement);

    // A stream dropped without Close() discards what a replacement wrote.
    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    // A signed 16-bit integer, most significant byte first.
    void WriteShort(std::int16_t value);
    std::int16_t ReadShort();

    // One length byte, then the text's bytes as they are, with no encoding. A
    // text longer than 255 bytes is cut to 255 bytes; a text that is valid UTF-8
    // is cut before the character that does not fit whole.
    void WritePString(const std::string& text);
    std::string ReadPString();

    // Up to `count` bytes as they are; fewer at the end of the file.
    std::string Read(std::size_t count);
    void Write(const std::string& bytes);

    // Whether a read found fewer bytes than it asked for: the file ended early
    // or could not be read.
    bool ReadPastEnd() const { return m_readPastEnd; }

    // Finishes the stream. For a replacement this is the moment the file on disk
    // changes; throws IOException when any write or the replacement failed, and
    // the old file is then untouched. Closing twice does nothing.
    void Close();

    // Whether the position is at the end (always true once closed).
    bool Eof() const;
    // The file's length in bytes (0 once closed).
    std::int64_t Length() const;

private:
    BinaryStream(int handle, bool readable, bool writable, std::unique_ptr<ReplacementFile> replacement);

    void requireReadable() const;
    void requireWritable() const;
    bool readExactly(char* data, qint64 size);
    void write(const char* data, qint64 size);

    std::unique_ptr<ReplacementFile> m_replacement;
    QFile m_file;
    bool m_readable;
    bool m_writable;
    bool m_writeFailed = false;
    bool m_readPastEnd = false;
};

}  // namespace fw
