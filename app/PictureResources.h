#pragma once

#include "framework/Picture.h"

// The program's own pictures, from the Resources folder beside the program.
// Each loads its file on first use and keeps the picture for the rest of the
// run; a picture that failed to load is looked for again on the next call.
// Each gives nil when its file is missing or unreadable.
fw::PicturePtr CorvanePadFill();
fw::PicturePtr CorvanePadMask();
fw::PicturePtr CorvaneIconMask();
fw::PicturePtr CorvaneIconFill();
fw::PicturePtr CorvanePadBigFill();
fw::PicturePtr CorvanePadBigMask();
fw::PicturePtr NoPreview();
fw::PicturePtr Black();
fw::PicturePtr CorvanePadFillSD();
fw::PicturePtr CorvanePadMaskSD();
fw::PicturePtr CorvanePadBigFillHD();
fw::PicturePtr CorvanePadBigMaskHD();

// Forgets every loaded picture, as at the start of a run.
void resetPictureResourcesForTesting();
