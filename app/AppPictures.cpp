#include "App.h"

#include "Globals.h"
#include "PictureResources.h"
#include "framework/Dialogs.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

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

// Runs `then` from the event loop once `widget` has painted for the first
// time, after that paint has reached the screen.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> then) : QObject(widget), m_then(std::move(then))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, m_then);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

// A pad that is never painted (no screen shows it) holds the pictures back
// this long at most.
constexpr int longestWaitForPaintMs = 1000;

}  // namespace

void App::openPicturesAfterFirstPaint(QWidget* pad)
{
    m_picturesToOpen = true;
    const auto start = [this] { startOpeningPictures(); };
    new AfterFirstPaint(pad, start);
    QTimer::singleShot(longestWaitForPaintMs, pad, start);
}

void App::startOpeningPictures()
{
    if (!m_picturesToOpen)
        return;
    m_picturesToOpen = false;
    m_logoLoad = std::make_unique<PictureLoad>(Globals::LogoFile, [this] { openLoadedPictures(false); });
    m_stillLoad = std::make_unique<PictureLoad>(Globals::StillFile, [this] { openLoadedPictures(false); });
}

void finishOpeningStartUpPictures()
{
    App* app = App::instance();
    if (!app)
        return;
    app->startOpeningPictures();
    app->openLoadedPictures(true);
}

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
