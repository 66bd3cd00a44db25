/*
 * Reads and writes the twelve fields in the same order, straight into and out of Globals.
 * setFirstRunValues takes the count the reader returns and fills in defaults from that field on.
 */
#include "PrefsRecord.h"

#include "Globals.h"
#include "framework/BinaryStream.h"

#include <cstdint>

namespace {

// The cast keeps only the low 16 bits, so a value outside the int16 range comes back as a
// different number on the next read.
void writeShort(fw::BinaryStream& stream, std::int32_t value) { stream.WriteShort(static_cast<std::int16_t>(value)); }

}  // namespace

PrefsRecordRead readPrefsRecord(fw::BinaryStream& stream)
{
    PrefsRecordRead read;
    // A read past the end stays noticed, so only the fields before it count.
    const auto counted = [&] {
        if (!stream.ReadPastEnd())
            ++read.fieldsRead;
    };
    Globals::PadLeft = stream.ReadShort();
    counted();
    Globals::PadTop = stream.ReadShort();
    counted();
    Globals::FadeFrames = stream.ReadShort();
    counted();
    Globals::PadSize = stream.ReadShort();
    counted();
    // The two reserved shorts are read and dropped but still counted, so a file that ends inside
    // them stops the count there.
    stream.ReadShort();
    counted();
    stream.ReadShort();
    counted();
    // Any value but 1, including the 0 a short read gives, turns HD mode off.
    Globals::HDmode = stream.ReadShort() == 1;
    counted();
    Globals::TransitionType = stream.ReadShort();
    counted();
    Globals::LogoFile = stream.ReadPString();
    counted();
    Globals::StillFile = stream.ReadPString();
    counted();
    Globals::LogoButtonText = stream.ReadPString();
    counted();
    Globals::StillButtonText = stream.ReadPString();
    counted();
    read.bytesPastRecord = !stream.Eof();
    return read;
}

void setFirstRunValues(int firstField)
{
    // Each test covers its own field and every field after it. firstField 0 or 1 still starts at
    // FadeFrames, since PadLeft and PadTop get no value here; firstField 9 resets StillFile and
    // both button texts.
    if (firstField <= PrefsField::FadeFrames)
        Globals::FadeFrames = 20;
    if (firstField <= PrefsField::PadSize)
        Globals::PadSize = 1;
    if (firstField <= PrefsField::HDmode)
        Globals::HDmode = true;
    if (firstField <= PrefsField::TransitionType)
        Globals::TransitionType = 4;
    if (firstField <= PrefsField::LogoFile)
        Globals::LogoFile = ":graphics:logo.jpg";
    if (firstField <= PrefsField::StillFile)
        Globals::StillFile = ":graphics:still.jpg";
    if (firstField <= PrefsField::LogoButtonText)
        Globals::LogoButtonText = "Logo";
    if (firstField <= PrefsField::StillButtonText)
        Globals::StillButtonText = "Still";
}

void writePrefsRecord(fw::BinaryStream& stream)
{
    writeShort(stream, Globals::PadLeft);
    writeShort(stream, Globals::PadTop);
    writeShort(stream, Globals::FadeFrames);
    writeShort(stream, Globals::PadSize);
    writeShort(stream, 0);
    writeShort(stream, 0);
    writeShort(stream, Globals::HDmode ? 1 : 0);
    writeShort(stream, Globals::TransitionType);
    // A path longer than 255 bytes goes out as an empty text, so on the next read, for example, a
    // 300-byte logo path comes back empty.
    for (const std::string* path : {&Globals::LogoFile, &Globals::StillFile})
        stream.WritePString(prefsRecordHolds(*path) ? *path : std::string());
    stream.WritePString(Globals::LogoButtonText);
    stream.WritePString(Globals::StillButtonText);
}
