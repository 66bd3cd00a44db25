#pragma once

#include "TextStyle.h"
#include "framework/Control.h"

#include <QAbstractButton>
#include <functional>

namespace fw {

// A bevelled button, a push button or a toggle. A toggle's Value set from code
// changes only its state; the user's click flips Value and then raises Action.
// It never takes the keyboard focus, so the window it lies on never has to
// become active to be used.
class BevelButton : public RectControlWidget<QAbstractButton>, public TextStyle {
public:
    static constexpr int Push = 0;
    static constexpr int Toggle = 1;

    // CaptionAlign values.
    static constexpr int AlignLeft = 0;
    static constexpr int AlignRight = 1;
    static constexpr int AlignCentre = 3;

    explicit BevelButton(int index = -1);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // Down (true) or up. A push button is always up.
    bool Value() const { return isChecked(); }
    void setValue(bool value);
    int ButtonType() const { return isCheckable() ? Toggle : Push; }
    void setButtonType(int type);
    int CaptionAlign() const { return m_captionAlign; }
    void setCaptionAlign(int align);

    std::function<void()> onAction;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Qt repaints a button the moment it goes down or up, and only then
    // raises the click: this runs Qt's handling with the repaint left to the
    // next pass of the event loop, and Action after it, so what Action
    // changes on the screen comes first.
    void handleMouse(const std::function<void()>& qtHandling);
    void runAction();

    int m_captionAlign = AlignCentre;
    bool m_inMouseEvent = false;
    bool m_clickedInMouseEvent = false;
};

}  // namespace fw
