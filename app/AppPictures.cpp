#include "App.h"

#include "Globals.h"
#include "PictureResources.h"
#include "ShownPicture.h"
#include "framework/Dialogs.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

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

// How long a press of Logo or Still waits for a start-up picture still being
// read: about what a large photo's decode takes. After that the press shows
// what is there, and the picture comes in when its read does.
constexpr std::chrono::milliseconds longestWaitForPress{1000};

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
    const QSize shownSize = shownPictureSize();
    for (const PictureKind kind : {PictureKind::Logo, PictureKind::Still}) {
        StartUpPicture& picture = kind == PictureKind::Logo ? m_logo : m_still;
        picture.load = std::make_unique<PictureLoad>(pictureFile(kind), shownSize,
                                                     [this, &picture](const PictureLoad::Result& result) {
                                                         picture.arrived = result;
                                                         openArrivedPictures();
                                                     });
    }
}

void App::openArrivedPictures()
{
    // A message box of OpenLogo runs an event loop, in which the still's load
    // may come in: the still waits until the logo is done.
    if (m_openingPictures)
        return;
    m_openingPictures = true;
    if (m_logo.arrived) {
        OpenLogo(*m_logo.arrived);
        m_logo = {};
    }
    if (!m_logo.load && m_still.arrived) {
        OpenStill(*m_still.arrived);
        m_still = {};
    }
    m_openingPictures = false;
}

void finishOpeningStartUpPictures()
{
    App* app = App::instance();
    if (!app)
        return;
    app->startOpeningPictures();
    const auto deadline = std::chrono::steady_clock::now() + longestWaitForPress;
    for (App::StartUpPicture* picture : {&app->m_logo, &app->m_still}) {
        if (picture->load && !picture->load->isDone())
            picture->load->settle(deadline);
    }
}

void forgetStartUpPicture(PictureKind kind)
{
    App* app = App::instance();
    if (!app)
        return;
    app->startOpeningPictures();
    (kind == PictureKind::Logo ? app->m_logo : app->m_still) = {};
    app->openArrivedPictures();
}

void App::OpenLogo(const PictureLoad::Result& loaded)
{
    try {
        if (loaded.failure)
            std::rethrow_exception(loaded.failure);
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

void App::OpenStill(const PictureLoad::Result& loaded)
{
    try {
        if (loaded.failure)
            std::rethrow_exception(loaded.failure);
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
