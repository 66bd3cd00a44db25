#pragma once

#include "framework/Window.h"

#include <QString>
#include <memory>
#include <string>

namespace desktop {
class WindowGroup;
}
namespace fw {
class Canvas;
}

// What the two output windows share: a frameless floating window over the
// secondary screen (or the single-screen rectangle), covered by one canvas
// that paints a shared picture scaled to the output size. The program never
// closes them; it shows and hides them.
class OutputWindow : public fw::Window {
public:
    // Kept only so that the window's group lives as long as the window.
    std::shared_ptr<desktop::WindowGroup> wg;

    void Layout() override;
    void CreateControls() override { CreateControls0(); }
    virtual void CreateControls0() = 0;
    void Event_Open() override;

    // Covers `area` (global pixels) with the window and its canvas.
    void placeOver(const QRect& area);

    // The canvas's Refresh(true), once the window's picture has changed. The
    // window system keeps the pictures shown before where it can, so the
    // audience sees such a picture the moment the window is shown or
    // uncovered; the canvas then follows at its next paint, which nobody
    // waits for. A new picture is painted by the window, as ever, and handed
    // to the window system once that paint is done.
    void refreshPicture();

protected:
    explicit OutputWindow(QString title);

    // The canvas that fills the window, added under `name`.
    fw::Canvas* makeCanvas(const QString& name);
    virtual fw::Canvas* outputCanvas() const = 0;
    // The shared picture the window paints.
    virtual const fw::PicturePtr& outputPicture() const = 0;

    // A window about to be shown hands its picture to the window system first.
    void showEvent(QShowEvent* event) override;

    // Draws the whole picture stretched over the canvas, which covers the
    // output; an empty picture paints black, so the audience never sees
    // through a shown window.
    void paintOutput(fw::Graphics& g, const fw::PicturePtr& picture);

    // Reloads `picture` from the file at `path`: a path that names no file
    // item gives the Black picture, an existing file its picture (nil when it
    // is no picture), a missing file leaves `picture` as it is. A file that
    // has not changed since the last paint is not decoded again: every cut
    // paints, and decoding a full-screen photo would delay the cut.
    void reloadFromFile(const std::string& path, fw::PicturePtr& picture);

private:
    // After the screens change, the window takes its place again over the
    // output as it is now, shown or hidden as it was, and paints its picture
    // anew at the new size: what the audience saw stays on show.
    void followScreens();
    // Gives the picture to the window system as the window's background,
    // sending it there first only with `send`; false where the window system
    // does not hold it.
    bool holdPicture(bool send);

    QString m_title;
    // The picture is painted by the window alone until it has painted once.
    bool m_sendAfterPaint = false;
    std::string m_loadedPath;
    std::string m_loadedStamp;
    fw::PicturePtr m_loadedPicture;
};
