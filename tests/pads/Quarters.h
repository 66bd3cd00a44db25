#pragma once

// Pictures and windows with a colour in each quarter: a capture shows at once
// whether a picture covers the whole of an area, scaled to it, or only part
// of it, cropped or moved.

#include "framework/Picture.h"
#include "support/display.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <array>

// Top left, top right, bottom left, bottom right.
using Quarters = std::array<QRgb, 4>;

inline Quarters allOf(QRgb colour) { return {colour, colour, colour, colour}; }

// Each quarter's pixels are one colour, so a smooth scaling leaves corners
// and quarter centres as they are.
inline fw::PicturePtr quartersPicture(const Quarters& quarters, int side = 64)
{
    fw::PicturePtr picture = fw::Picture::create(side, side);
    QPainter painter(&picture->image());
    const int half = side / 2;
    for (int i = 0; i < 4; ++i)
        painter.fillRect((i % 2) * half, (i / 2) * half, half, half, QColor::fromRgb(quarters[static_cast<size_t>(i)]));
    return picture;
}

// Whether an image shows the quarters over the whole of it: at each corner
// (`inset` pixels in) and at each quarter's centre.
inline bool imageShows(const QImage& image, const Quarters& quarters, int inset = 0)
{
    if (image.isNull())
        return false;
    const int w = image.width();
    const int h = image.height();
    const auto colourAt = [&](QPoint p) { return image.pixel(p) | 0xff000000u; };
    for (int i = 0; i < 4; ++i) {
        const bool right = i % 2;
        const bool bottom = i / 2;
        const QPoint corner(right ? w - 1 - inset : inset, bottom ? h - 1 - inset : inset);
        const QPoint centre(w / 4 + (right ? w / 2 : 0), h / 4 + (bottom ? h / 2 : 0));
        const QRgb expected = quarters[static_cast<size_t>(i)];
        if (colourAt(corner) != expected || colourAt(centre) != expected)
            return false;
    }
    return true;
}

// Whether the screen shows the quarters over the whole of `global` (Qt's
// global coordinates).
inline bool screenShows(const QRect& global, const Quarters& quarters, int inset = 0)
{
    return imageShows(grabScreenRect(global), quarters, inset);
}

// A window painted in quarters, exactly at the asked geometry: it bypasses
// the window manager, so no frame or placement policy moves it. It stands
// for the presenter's live desktop.
class QuartersWindow : public QWidget {
public:
    QuartersWindow(const Quarters& quarters, const QRect& geometry) : m_quarters(quarters)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setGeometry(geometry);
    }

    void setQuarters(const Quarters& quarters)
    {
        m_quarters = quarters;
        repaint();
    }

    // Shows the window and waits until the screen shows it.
    bool showOnScreen()
    {
        show();
        raise();
        return waitFor([this] { return screenShows(geometry(), m_quarters); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int w = width() / 2;
        const int h = height() / 2;
        const QRect parts[4] = {{0, 0, w, h}, {w, 0, width() - w, h}, {0, h, w, height() - h},
                                {w, h, width() - w, height() - h}};
        for (int i = 0; i < 4; ++i)
            painter.fillRect(parts[i], QColor::fromRgb(m_quarters[static_cast<size_t>(i)]));
    }

private:
    Quarters m_quarters;
};

// The live desktop in `live` changes `rounds` times, between its quarters and
// the same colours turned a quarter round; each time the preview `canvas` on
// the screen must show the change, the window scaled down over the whole
// preview (a few pixels in: its edge blends into the pad's artwork). False at
// the first change it does not show.
inline bool previewFollows(QuartersWindow& live, const QWidget& canvas, const Quarters& quarters, int rounds)
{
    const Quarters turned{quarters[2], quarters[0], quarters[3], quarters[1]};
    const QRect preview(canvas.mapToGlobal(QPoint(0, 0)), canvas.size());
    for (int round = 0; round < rounds; ++round) {
        const Quarters& now = round % 2 ? quarters : turned;
        live.setQuarters(now);
        if (!waitFor([&] { return screenShows(preview, now, 3); }))
            return false;
    }
    return true;
}
