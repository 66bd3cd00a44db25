#include "App.h"

#include "Globals.h"
#include "PictureResources.h"
#include "framework/Dialogs.h"

namespace {

// The result of the start-up's load of `path` unless it was taken, else of
// a load made now.
PictureLoad::Result takeLoad(const std::unique_ptr<PictureLoad>& startUpLoad, const std::string& path)
{
    if (startUpLoad && !startUpLoad->isTaken())
        return startUpLoad->take();
    return PictureLoad(path, nullptr).take();
}

// A load of the start-up not taken yet, and done unless `wait`.
bool canTake(const std::unique_ptr<PictureLoad>& load, bool wait)
{
    return load && !load->isTaken() && (wait || load->isDone());
}

}  // namespace

void App::startOpeningPictures()
{
    m_logoLoad = std::make_unique<PictureLoad>(Globals::LogoFile, [this] { openLoadedPictures(false); });
    m_stillLoad = std::make_unique<PictureLoad>(Globals::StillFile, [this] { openLoadedPictures(false); });
}

void App::finishOpeningPictures() { openLoadedPictures(true); }

void App::openLoadedPictures(bool wait)
{
    // A message box of OpenLogo runs an event loop, in which the still's load
    // may come in: the still waits until the logo is done.
    if (m_openingPictures)
        return;
    m_openingPictures = true;
    if (canTake(m_logoLoad, wait))
        OpenLogo();
    if (!canTake(m_logoLoad, true) && canTake(m_stillLoad, wait))
        OpenStill();
    m_openingPictures = false;
}

void App::OpenLogo()
{
    try {
        const PictureLoad::Result loaded = takeLoad(m_logoLoad, Globals::LogoFile);
        if (loaded.found == PictureLoad::Found::NoItem)
            Globals::LogoBkgnd = NoPreview();
        else if (loaded.found == PictureLoad::Found::File)
            Globals::LogoBkgnd = loaded.picture;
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
        const PictureLoad::Result loaded = takeLoad(m_stillLoad, Globals::StillFile);
        if (loaded.found == PictureLoad::Found::File)
            Globals::StillBkgnd = loaded.picture;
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
