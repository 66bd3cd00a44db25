/*
 * Wraps a file descriptor in a QFile and reads and writes big-endian shorts, length-prefixed texts
 * and raw bytes through it, checking on each call that the stream is open for that direction.
 * Short reads set a sticky flag instead of failing, and failed writes set another flag that Close
 * turns into an IOException. A stream over a replacement owns that replacement, and Close either
 * commits it or releases it without committing.
 */
#include "BinaryStream.h"

#include "Exceptions.h"
#include "ReplacementFile.h"

#include <algorithm>
#include <unistd.h>

namespace fw {
namespace {

// One length byte can count at most 255.
constexpr std::size_t maxPascalLength = 255;

// Continuation bytes have the bit pattern 10xxxxxx.
bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Well-formed UTF-8 in structure: each lead byte followed by as many
// continuation bytes as it announces.
bool looksLikeUtf8(const std::string& bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits give the sequence length: 0xxxxxxx is 1, 110xxxxx is 2,
        // 1110xxxx is 3, 11110xxx is 4; any other lead, including a stray continuation byte, gives
        // 0 and fails the check.
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                                   : (lead & 0xF8) == 0xF0 ? 4 : 0;
        // A sequence that runs past the end of the text is rejected too.
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if (!isContinuationByte(static_cast<unsigned char>(bytes[i + k])))
                return false;
        }
        i += length;
    }
    return true;
}

std::string pascalStringBytes(const std::string& text)
{
    if (text.size() <= maxPascalLength)
        return text;
    // Example: for 256 bytes whose last two form one two-byte character starting at index 254,
    // text[255] is a continuation byte, so cut backs up to 254 and 254 bytes are kept. Text that
    // is not UTF-8 is cut at exactly 255 bytes.
    std::size_t cut = maxPascalLength;
    if (looksLikeUtf8(text)) {
        while (cut > 0 && isContinuationByte(static_cast<unsigned char>(text[cut])))
            --cut;
    }
    return text.substr(0, cut);
}

}  // namespace

BinaryStream::BinaryStream(int handle, bool readable, bool writable, std::unique_ptr<ReplacementFile> replacement)
    : m_replacement(std::move(replacement)), m_readable(readable), m_writable(writable)
{
    QIODevice::OpenMode mode;
    if (readable)
        mode |= QIODevice::ReadOnly;
    if (writable)
        mode |= QIODevice::WriteOnly;
    // A replacement keeps its own descriptor until it commits.
    const auto ownership = m_replacement ? QFileDevice::DontCloseHandle : QFileDevice::AutoCloseHandle;
    // On failure the descriptor is closed here only when nothing else owns it; a replacement keeps
    // its own.
    if (!m_file.open(handle, mode, ownership)) {
        if (!m_replacement)
            ::close(handle);
        throw IOException("Cannot open the file: " + m_file.errorString().toStdString());
    }
}

BinaryStreamPtr BinaryStream::overOpenFile(int handle, bool writable)
{
    return BinaryStreamPtr(new BinaryStream(handle, true, writable, nullptr));
}

BinaryStreamPtr BinaryStream::overReplacement(std::unique_ptr<ReplacementFile> replacement)
{
    // The handle is read before the replacement is moved into the stream.
    const int handle = replacement->handle();
    return BinaryStreamPtr(new BinaryStream(handle, false, true, std::move(replacement)));
}

BinaryStream::~BinaryStream()
{
    // With DontCloseHandle a replacement's descriptor stays with the replacement, and nothing is
    // committed here, so an uncommitted replacement is released with the stream.
    m_file.close();
}

void BinaryStream::WriteShort(std::int16_t value)
{
    requireWritable();
    const auto bits = static_cast<std::uint16_t>(value);
    // High byte first: -2 is 0xFFFE and is written as 0xFF then 0xFE.
    const char bytes[2] = {static_cast<char>(bits >> 8), static_cast<char>(bits & 0xFF)};
    write(bytes, 2);
}

std::int16_t BinaryStream::ReadShort()
{
    requireReadable();
    unsigned char bytes[2];
    // A short read has already set the read-past-end flag; the value then reads as 0.
    if (!readExactly(reinterpret_cast<char*>(bytes), 2))
        return 0;
    // The shift and OR rebuild the unsigned value, and the cast back restores the sign: 0xFF, 0xFE
    // reads as -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]));
}

void BinaryStream::WritePString(const std::string& text)
{
    requireWritable();
    const std::string bytes = pascalStringBytes(text);
    // After the cut the length is at most 255, so it fits one unsigned byte.
    const char length = static_cast<char>(static_cast<unsigned char>(bytes.size()));
    write(&length, 1);
    write(bytes.data(), qint64(bytes.size()));
}

std::string BinaryStream::ReadPString()
{
    requireReadable();
    unsigned char length = 0;
    if (!readExactly(reinterpret_cast<char*>(&length), 1))
        return {};
    std::string text(length, '\0');
    // An incomplete text returns empty even though its length byte was read.
    if (!readExactly(text.data(), length))
        return {};
    return text;
}

std::string BinaryStream::Read(std::size_t count)
{
    requireReadable();
    std::string bytes(count, '\0');
    const qint64 got = m_file.read(bytes.data(), qint64(count));
    // got is -1 on a read error, which also counts as reading past the end; the max below turns it
    // into an empty result.
    if (got < qint64(count))
        m_readPastEnd = true;
    bytes.resize(std::size_t(std::max<qint64>(got, 0)));
    return bytes;
}

void BinaryStream::Write(const std::string& bytes)
{
    requireWritable();
    write(bytes.data(), qint64(bytes.size()));
}

void BinaryStream::Close()
{
    if (!m_file.isOpen())
        return;
    // A read-only stream counts as written; a writable one needs the flush to succeed and no
    // earlier write to have failed.
    const bool written = !m_writable || (m_file.flush() && !m_writeFailed);
    m_file.close();
    if (m_replacement) {
        // Moving the replacement out first releases it without commit on the throwing path, and
        // leaves the stream holding no replacement either way.
        const auto replacement = std::move(m_replacement);
        if (!written)
            throw IOException("Cannot write the file; it was left unchanged");
        replacement->commit();
    } else if (!written) {
        throw IOException("Cannot write the file");
    }
}

bool BinaryStream::Eof() const
{
    // At the end once the position reached the size, or whenever the file is closed.
    return !m_file.isOpen() || m_file.pos() >= m_file.size();
}

std::int64_t BinaryStream::Length() const
{
    return m_file.isOpen() ? m_file.size() : 0;
}

void BinaryStream::requireReadable() const
{
    if (!m_file.isOpen())
        throw IOException("The stream is closed");
    if (!m_readable)
        throw IOException("The stream is not open for reading");
}

void BinaryStream::requireWritable() const
{
    if (!m_file.isOpen())
        throw IOException("The stream is closed");
    if (!m_writable)
        throw IOException("The stream is not open for writing");
}

bool BinaryStream::readExactly(char* data, qint64 size)
{
    // A zero-length read succeeds without touching the file, so an empty text does not set the
    // flag.
    if (size == 0)
        return true;
    if (m_file.read(data, size) == size)
        return true;
    m_readPastEnd = true;
    return false;
}

void BinaryStream::write(const char* data, qint64 size)
{
    // A short or failed write is remembered rather than thrown, and Close reports it.
    if (size > 0 && m_file.write(data, size) != size)
        m_writeFailed = true;
}

}  // namespace fw

