#pragma once

#include "PictureKind.h"
#include "PictureLoad.h"
#include "framework/Window.h"

#include <QSize>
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

    // Freezes `area` of the desktop, as it is now, straight into what the
    // window shows once shown or uncovered, with no read of its pixels in the
    // way; the window keeps showing it, whatever its picture, until
    // takeFrozen(). False, and the window as it was, where the window system
    // cannot.
    bool freeze(const QRect& area);
    // The still freeze() made, as a picture for the window to paint; nil when
    // it cannot be read.
    fw::PicturePtr takeFrozen();

protected:
    // The window refreshes the picture of `kind` from its file.
    OutputWindow(QString title, PictureKind kind);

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

    // Reloads the picture of its kind from its file, on a worker: a path that
    // names no file item gives the Black picture, an existing file its
    // picture (nil when it is no picture); a missing file, or one whose file
    // system fails or does not answer, leaves the picture as it is. The
    // picture changes when the read comes in; until then a switch shows the
    // picture there is. One read at a time: a paint during a read asks for
    // nothing more, unless screen 1 has grown since the last read: then the
    // picture is read again at the new size, and the sharper one replaces
    // the old one on show. A file that has not changed is not decoded again
    // (openShownPicture): every cut paints.
    void reloadFromFile();

private:
    // After the screens change, the window takes its place again over the
    // output as it is now, shown or hidden as it was, and paints its picture
    // anew at the new size: what the audience saw stays on show, read again
    // from its file when screen 1 grew.
    void followScreens();
    // Gives the picture to the window system as the window's background,
    // sending it there first only with `send`; false where the window system
    // does not hold it.
    bool holdPicture(bool send);

    // A read of the picture at `shownSize`. When `sharpen`, the output
    // windows showing the picture it replaces show the new one at once.
    void startReload(QSize shownSize, bool sharpen);
    // After a read at `shownSize` for `path` came in.
    void takeReload(const std::string& path, const PictureLoad::Result& loaded, bool sharpen);

    QString m_title;
    PictureKind m_kind;
    std::unique_ptr<PictureLoad> m_reload;
    std::string m_reloadPath;
    // The shown size of the last read started: a larger screen 1 reads the
    // picture again, sharper.
    QSize m_reloadedFor;
    // The picture is painted by the window alone until it has painted once.
    bool m_sendAfterPaint = false;
    // Between freeze() and takeFrozen().
    bool m_frozen = false;
};
