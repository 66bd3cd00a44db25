#pragma once

// The bytes of a preferences file, written out by hand so that tests check
// the reader and the writer against the format, not against each other.

#include <string>

using Bytes = std::string;

inline Bytes shortBytes(int value)
{
    return {static_cast<char>((value >> 8) & 0xff), static_cast<char>(value & 0xff)};
}

inline Bytes pstring(const Bytes& text) { return Bytes(1, static_cast<char>(text.size())) + text; }

inline Bytes record(int left, int top, int fade, int padSize, int hd, int speed, const Bytes& logo, const Bytes& still,
                    const Bytes& logoName, const Bytes& stillName)
{
    return shortBytes(left) + shortBytes(top) + shortBytes(fade) + shortBytes(padSize) + shortBytes(0) +
           shortBytes(0) + shortBytes(hd) + shortBytes(speed) + pstring(logo) + pstring(still) + pstring(logoName) +
           pstring(stillName);
}
