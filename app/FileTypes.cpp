/*
 * Builds the program's three file types once, leaving their extensions empty.
 */
#include "FileTypes.h"

namespace FileTypes {
namespace {

fw::FileType* make(const char* name, const char* macType, const char* macCreator)
{
    auto* type = new fw::FileType;
    type->setName(name);
    type->setExtensions("");
    type->setMacType(macType);
    type->setMacCreator(macCreator);
    return type;
}

}  // namespace

void Initialize()
{
    // pText doubles as the done flag, so a repeated Initialize creates nothing new.
    if (pText)
        return;
    pText = make("text", "TEXT", "R*ch");
    pCVpref = make("CVpref", "pref", "Vrnz");
    pImageJpeg = make("image/jpeg", fw::FileType::anyType, fw::FileType::anyType);
}

}  // namespace FileTypes
