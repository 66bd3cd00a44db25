#include "PrefsRecord.h"

#include "Globals.h"
#include "framework/BinaryStream.h"

#include <cstdint>

namespace {

void writeShort(fw::BinaryStream& stream, std::int32_t value) { stream.WriteShort(static_cast<std::int16_t>(value)); }

}  // namespace

bool readPrefsRecord(fw::BinaryStream& stream)
{
    Globals::PadLeft = stream.ReadShort();
    Globals::PadTop = stream.ReadShort();
    Globals::FadeFrames = stream.ReadShort();
    Globals::PadSize = stream.ReadShort();
    stream.ReadShort();
    stream.ReadShort();
    Globals::HDmode = stream.ReadShort() == 1;
    Globals::TransitionType = stream.ReadShort();
    Globals::LogoFile = stream.ReadPString();
    Globals::StillFile = stream.ReadPString();
    Globals::LogoButtonText = stream.ReadPString();
    Globals::StillButtonText = stream.ReadPString();
    return !stream.ReadPastEnd();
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
    for (const std::string* path : {&Globals::LogoFile, &Globals::StillFile})
        stream.WritePString(prefsRecordHolds(*path) ? *path : std::string());
    stream.WritePString(Globals::LogoButtonText);
    stream.WritePString(Globals::StillButtonText);
}
