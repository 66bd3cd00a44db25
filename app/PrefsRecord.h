#pragma once

#include <cstddef>
#include <string>

namespace fw {
class BinaryStream;
}

// The preferences record: eight big-endian 16-bit integers (PadLeft, PadTop,
// FadeFrames, PadSize, two reserved zeros, HDmode as 1 or 0, TransitionType),
// then four length-prefixed texts (LogoFile, StillFile, LogoButtonText,
// StillButtonText), with nothing before, between or after them.

// The record's fields, in file order.
namespace PrefsField {
enum : int {
    PadLeft,
    PadTop,
    FadeFrames,
    PadSize,
    Reserved1,
    Reserved2,
    HDmode,
    TransitionType,
    LogoFile,
    StillFile,
    LogoButtonText,
    StillButtonText,
    Count
};
}

// How much of the record a file held.
struct PrefsRecordRead {
    // The fields the file held in full, counted from the first.
    int fieldsRead = 0;
    // The file goes on after the record.
    bool bytesPastRecord = false;

    bool whole() const { return fieldsRead == PrefsField::Count && !bytesPastRecord; }
};

// Reads the record field by field into the shared state. A field the file
// does not hold in full reads as 0 or empty.
PrefsRecordRead readPrefsRecord(fw::BinaryStream& stream);

// Gives every field from `firstField` on its first-run value, except the small
// pad's position, which depends on the pad's size.
void setFirstRunValues(int firstField);

// The longest text the record holds, in bytes.
inline constexpr std::size_t longestPrefsText = 255;

// The record holds `path` whole, so the picture it names can be found again.
inline bool prefsRecordHolds(const std::string& path) { return path.size() <= longestPrefsText; }

// Writes the record from the shared state. A picture path the record cannot
// hold whole is written empty: cut short, it would lead nowhere, or to
// another file.
void writePrefsRecord(fw::BinaryStream& stream);
