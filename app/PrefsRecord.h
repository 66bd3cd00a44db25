#pragma once

namespace fw {
class BinaryStream;
}

// The preferences record: eight big-endian 16-bit integers (PadLeft, PadTop,
// FadeFrames, PadSize, two reserved zeros, HDmode as 1 or 0, TransitionType),
// then four length-prefixed texts (LogoFile, StillFile, LogoButtonText,
// StillButtonText), with nothing before, between or after them.

// Reads the record field by field into the shared state. A field the file
// does not hold in full reads as 0 or empty; returns false when that happened.
bool readPrefsRecord(fw::BinaryStream& stream);

// Writes the record from the shared state.
void writePrefsRecord(fw::BinaryStream& stream);
