#pragma once

#include "framework/FileType.h"

// The file types the program names: drops and the open-file dialog filter by
// "image/jpeg", and the preferences file is made as "CVpref".
namespace FileTypes {

inline fw::FileType* pText = nullptr;
inline fw::FileType* pCVpref = nullptr;
inline fw::FileType* pImageJpeg = nullptr;

void Initialize();

}  // namespace FileTypes
