#pragma once

#include "Globals.h"

// The two pictures a presenter chooses, with the path and the picture that
// Globals keeps for each.
enum class PictureKind { Logo, Still };

inline std::string& pictureFile(PictureKind kind)
{
    return kind == PictureKind::Logo ? Globals::LogoFile : Globals::StillFile;
}

inline fw::PicturePtr& pictureOf(PictureKind kind)
{
    return kind == PictureKind::Logo ? Globals::LogoBkgnd : Globals::StillBkgnd;
}
