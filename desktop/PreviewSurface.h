#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>

class QWidget;

namespace desktop {

// A place over a widget where the window system shows a live preview's
// pictures itself, the moment each is taken: the program's own repaint of
// the widget, thirty times a second, costs more than taking the pictures.
class PreviewSurface {
public:
    virtual ~PreviewSurface() = default;

    // The picture WindowSystem::grab takes of `globalRect` at `scaledTo`,
    // already on show over the whole widget; a null image when the window
    // system cannot take it this way, and then the widget's own paint shows.
    virtual QImage grabAndShow(const QRect& globalRect, const QSize& scaledTo) = 0;
    // The latest picture is on show over the widget, the widget's paint hidden.
    virtual bool isShowing() const = 0;
    // Shows the widget's own paint again, and asks it to repaint.
    virtual void hide() = 0;
};

// A surface over `widget` (which it must not outlive), or nil where the
// window system shows no pictures itself: the widget then paints each one.
std::unique_ptr<PreviewSurface> previewSurfaceOver(QWidget& widget);

}  // namespace desktop
