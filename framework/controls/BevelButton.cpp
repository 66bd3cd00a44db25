#include "BevelButton.h"

#include "framework/Dispatch.h"

#include <QLinearGradient>
#include <QPainter>

#include <utility>

namespace fw {
namespace {

constexpr qreal cornerRadius = 3.0;

struct BevelColours {
    QColor top;
    QColor bottom;
    QColor border;
    QColor innerEdge;  // the lit (up) or shadowed (down) rim inside the border
};

BevelColours coloursFor(bool down, bool pressedNow)
{
    if (down && pressedNow)
        return {QColor(0x86, 0x86, 0x86), QColor(0xA2, 0xA2, 0xA2), QColor(0x44, 0x44, 0x44), QColor(0, 0, 0, 70)};
    if (down)
        return {QColor(0x9C, 0x9C, 0x9C), QColor(0xBC, 0xBC, 0xBC), QColor(0x55, 0x55, 0x55), QColor(0, 0, 0, 60)};
    return {QColor(0xFB, 0xFB, 0xFB), QColor(0xD8, 0xD8, 0xD8), QColor(0x7A, 0x7A, 0x7A), QColor(255, 255, 255, 200)};
}

}  // namespace

BevelButton::BevelButton(int index) : RectControlWidget<QAbstractButton>(index), TextStyle(this)
{
    setFocusPolicy(Qt::NoFocus);
    // clicked() comes from the user's click alone, after a toggle has flipped;
    // setChecked() from code never emits it.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_inMouseEvent)
            m_clickedInMouseEvent = true;
        else
            runAction();
    });
}

void BevelButton::runAction()
{
    // A copy, so a handler may rebind the event while it runs.
    if (const auto handler = onAction)
        dispatch(handler);
}

void BevelButton::mousePressEvent(QMouseEvent* event)
{
    handleMouse([&] { RectControlWidget<QAbstractButton>::mousePressEvent(event); });
}

void BevelButton::mouseReleaseEvent(QMouseEvent* event)
{
    handleMouse([&] { RectControlWidget<QAbstractButton>::mouseReleaseEvent(event); });
}

void BevelButton::handleMouse(const std::function<void()>& qtHandling)
{
    const bool deferPaint = updatesEnabled();
    m_inMouseEvent = true;
    m_clickedInMouseEvent = false;
    if (deferPaint)
        setUpdatesEnabled(false);
    qtHandling();
    // Turning updates back on asks for the paint that was held.
    if (deferPaint)
        setUpdatesEnabled(true);
    m_inMouseEvent = false;
    // Last: Action may close the window this button lies on.
    if (std::exchange(m_clickedInMouseEvent, false))
        runAction();
}

void BevelButton::setValue(bool value)
{
    if (isCheckable())
        setChecked(value);
}

void BevelButton::setButtonType(int type) { setCheckable(type == Toggle); }

void BevelButton::setCaptionAlign(int align)
{
    m_captionAlign = align;
    update();
}

void BevelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const bool down = isChecked() || isDown();
    const BevelColours colours = coloursFor(down, isChecked() && isDown());
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, colours.top);
    fill.setColorAt(1.0, colours.bottom);
    painter.setPen(QPen(colours.border, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, cornerRadius, cornerRadius);

    // The bevel: a lit rim along the top of a raised button, a shadow along
    // the top of a pressed one.
    painter.setPen(QPen(colours.innerEdge, 1.0));
    const QRectF rim = body.adjusted(1.0, 1.0, -1.0, -1.0);
    painter.drawLine(QPointF(rim.left() + cornerRadius - 1, rim.top()), QPointF(rim.right() - cornerRadius + 1, rim.top()));

    Qt::Alignment alignment = Qt::AlignVCenter;
    if (m_captionAlign == AlignCentre)
        alignment |= Qt::AlignHCenter;
    else if (m_captionAlign == AlignRight)
        alignment |= Qt::AlignRight;
    else
        alignment |= Qt::AlignLeft;
    const int inset = 3;
    QRect textArea = rect().adjusted(inset, 0, -inset, 0);
    if (down)
        textArea.translate(0, 1);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(textArea, alignment | Qt::TextSingleLine, text());
}

}  // namespace fw
