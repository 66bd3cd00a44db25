#include "App.h"

#include "Globals.h"
#include "PictureResources.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"

void App::OpenLogo()
{
    try {
        const fw::FolderItemPtr file = fw::GetFolderItem(Globals::LogoFile, 0);
        if (!file)
            Globals::LogoBkgnd = NoPreview();
        else if (file->Exists())
            Globals::LogoBkgnd = file->OpenAsPicture();
        if (!Globals::LogoBkgnd) {
            fw::MsgBox(QStringLiteral("The LOGO is an invalid graphic file!"));
            Globals::LogoBkgnd = NoPreview();
        }
    } catch (...) {
        Globals::LogoBkgnd = NoPreview();
        fw::MsgBox(QStringLiteral("I was unable to open the Logo graphic file."));
    }
}

void App::OpenStill()
{
    try {
        const fw::FolderItemPtr file = fw::GetFolderItem(Globals::StillFile, 0);
        if (file && file->Exists())
            Globals::StillBkgnd = file->OpenAsPicture();
        else
            Globals::StillBkgnd = NoPreview();
        if (!Globals::StillBkgnd) {
            fw::MsgBox(QStringLiteral("The STILL is an invalid graphic file!"));
            Globals::StillBkgnd = NoPreview();
        }
    } catch (...) {
        Globals::StillBkgnd = NoPreview();
        fw::MsgBox(QStringLiteral("I was unable to open the Still graphic file."));
    }
}
