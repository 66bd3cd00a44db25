#include "OutputWindow.h"

#include "MakeFloating.h"
#include "OutputArea.h"
#include "PictureResources.h"
#include "ShownPicture.h"
#include "desktop/FullScreen.h"
#include "desktop/Transparency.h"
#include "desktop/WindowBackground.h"
#include "desktop/WindowGroup.h"
#include "framework/FolderItem.h"
#include "framework/Screens.h"
#include "framework/controls/Canvas.h"

#include <QColor>
#include <QTimer>

OutputWindow::OutputWindow(QString title) : m_title(std::move(title)) {}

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

bool OutputWindow::holdPicture(bool send)
{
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

void OutputWindow::reloadFromFile(const std::string& path, fw::PicturePtr& picture)
{
    const fw::FolderItemPtr file = fw::GetFolderItem(path, 0);
    if (!file) {
        picture = Black();
        return;
    }
    const std::string stamp = file->Stamp();
    if (stamp.empty())
        return;
    if (path != m_loadedPath || stamp != m_loadedStamp) {
        m_loadedPicture = openShownPicture(*file, shownPictureSize());
        m_loadedPath = path;
        m_loadedStamp = stamp;
    }
    picture = m_loadedPicture;
}
