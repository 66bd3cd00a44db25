#include "OutputWindow.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "MakeFloating.h"
#include "OutputArea.h"
#include "PictureResources.h"
#include "ShownPicture.h"
#include "desktop/FullScreen.h"
#include "desktop/PadsAboveOutput.h"
#include "desktop/Transparency.h"
#include "desktop/WindowBackground.h"
#include "desktop/WindowGroup.h"
#include "framework/Screens.h"
#include "framework/controls/Canvas.h"

#include <QColor>
#include <QTimer>

namespace {

void refreshOutputPictures()
{
    if (fw::isOpen<Buffer1>())
        fw::instance<Buffer1>()->refreshPicture();
    if (fw::isOpen<Buffer2>())
        fw::instance<Buffer2>()->refreshPicture();
}

}  // namespace

OutputWindow::OutputWindow(QString title, PictureKind kind) : m_title(std::move(title)), m_kind(kind) {}

void OutputWindow::Layout()
{
    setTitle(m_title);
    setWidth(640);
    setHeight(480);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setFrame(FrameFloating);
    setMacProcID(ProcIdPlain);
    setVisibleAtOpen(true);
    setCloseButton(false);
    setResizeable(false);
}

fw::Canvas* OutputWindow::makeCanvas(const QString& name)
{
    auto* canvas = new fw::Canvas;
    addControl(canvas, name);
    canvas->setBounds(0, 0, 640, 480);
    return canvas;
}

void OutputWindow::Event_Open()
{
    std::shared_ptr<desktop::WindowGroup> group;
    MakeFloating(this, desktop::WindowGroup::PopUpMenuLevelKey, group);
    wg = group;
    desktop::makeTransparent(this);
    desktop::setHideOnFullScreen(this, false);

    const QRect output = outputRect();
    setWidth(output.width());
    setHeight(output.height());
    outputCanvas()->setWidth(Width());
    outputCanvas()->setHeight(Height());
    fw::onScreensChanged(this, [this] { followScreens(); });
}

void OutputWindow::placeOver(const QRect& area)
{
    setLeft(area.left());
    setTop(area.top());
    setWidth(area.width());
    setHeight(area.height());
    outputCanvas()->setWidth(area.width());
    outputCanvas()->setHeight(area.height());
}

void OutputWindow::followScreens()
{
    placeOver(outputRect());
    // With one screen left, the output now lies on the main screen.
    desktop::raisePadsAbove(*this);
    reloadFromFile();
    // A hidden window takes its picture at the new size when it is shown.
    if (isVisible())
        refreshPicture();
}

void OutputWindow::refreshPicture()
{
    if (holdPicture(false)) {
        outputCanvas()->update();
        return;
    }
    outputCanvas()->Refresh(true);
    m_sendAfterPaint = true;
}

bool OutputWindow::freeze(const QRect& area)
{
    m_frozen = desktop::freezeIntoBackground(*this, area);
    return m_frozen;
}

fw::PicturePtr OutputWindow::takeFrozen()
{
    m_frozen = false;
    return desktop::takeFrozenBackground();
}

bool OutputWindow::holdPicture(bool send)
{
    // The still is the background already; its picture comes after.
    if (m_frozen)
        return true;
    const fw::PicturePtr& picture = outputPicture();
    return desktop::setWindowBackground(*this, picture ? picture->composed() : QImage(), send);
}

void OutputWindow::showEvent(QShowEvent* event)
{
    holdPicture(false);
    fw::Window::showEvent(event);
}

void OutputWindow::paintOutput(fw::Graphics& g, const fw::PicturePtr& picture)
{
    if (m_sendAfterPaint) {
        // Once this paint is on the screen, so that the next cut to the same
        // picture (the logo, the still) does not wait for it, nor this one.
        m_sendAfterPaint = false;
        QTimer::singleShot(0, this, [this] { holdPicture(true); });
    }
    // The canvas, not the screen read now: between a change of the screens
    // and the window's move, a paint must still fill the window it paints.
    if (!picture) {
        g.FillRect(0, 0, g.Width(), g.Height(), Qt::black);
        return;
    }
    g.DrawPicture(picture, 0, 0, g.Width(), g.Height(), 0, 0, picture->Width(), picture->Height());
}

void OutputWindow::reloadFromFile()
{
    const QSize shownSize = shownPictureSize();
    // A picture decoded for a smaller screen 1 would show blurred: it is read
    // again, and the sharper one goes on show at once.
    const bool grown = m_reloadedFor.isValid()
        && (shownSize.width() > m_reloadedFor.width() || shownSize.height() > m_reloadedFor.height());
    if (grown || !m_reload || m_reload->isDone() || m_reloadPath != pictureFile(m_kind))
        startReload(shownSize, grown);
}

void OutputWindow::startReload(QSize shownSize, bool sharpen)
{
    const std::string path = pictureFile(m_kind);
    m_reloadPath = path;
    m_reloadedFor = shownSize;
    m_reload = std::make_unique<PictureLoad>(path, shownSize, [this, path, sharpen](const PictureLoad::Result& loaded) {
        takeReload(path, loaded, sharpen);
    });
}

void OutputWindow::takeReload(const std::string& path, const PictureLoad::Result& loaded, bool sharpen)
{
    // A drop or a choice since the read began decides the picture.
    if (loaded.failure || pictureFile(m_kind) != path)
        return;
    fw::PicturePtr& picture = pictureOf(m_kind);
    const fw::PicturePtr before = picture;
    if (loaded.found == PictureLoad::Found::NoItem)
        picture = Black();
    else if (loaded.found == PictureLoad::Found::File)
        picture = loaded.picture;
    if (!sharpen || !picture || picture == before)
        return;
    for (fw::PicturePtr* shown : {&Globals::Buffer1Image, &Globals::Buffer2Image}) {
        if (*shown == before)
            *shown = picture;
    }
    refreshOutputPictures();
}
