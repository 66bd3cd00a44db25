#pragma once

#include "framework/Control.h"
#include "framework/Picture.h"

#include <QWidget>
#include <functional>

namespace fw {

// A rectangle the program draws into: its backdrop picture, then whatever the
// Paint handler draws over it. It takes no keyboard focus.
class Canvas : public RectControlWidget<QWidget> {
public:
    explicit Canvas(int index = -1);

    PicturePtr Backdrop() const { return m_backdrop; }
    void setBackdrop(PicturePtr picture);

    std::function<void(Graphics& g)> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PicturePtr m_backdrop;
};

}  // namespace fw
