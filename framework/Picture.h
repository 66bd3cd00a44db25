#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

namespace fw {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// Drawing into a picture or a control. Coordinates are pixels from the top left.
class Graphics {
public:
    // Draws on a painter someone else owns (a control's paint event).
    Graphics(QPainter& painter, int width, int height);
    // Draws on an image it paints itself (a picture's graphics).
    explicit Graphics(QImage& target);
    ~Graphics();
    Graphics(Graphics&&) noexcept;
    Graphics& operator=(Graphics&&) = delete;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The picture at its own size with its top left corner at x, y.
    void DrawPicture(const PicturePtr& picture, int x, int y);
    // The source rectangle of the picture scaled into the destination rectangle.
    void DrawPicture(const PicturePtr& picture, int destLeft, int destTop, int destWidth, int destHeight,
                     int sourceLeft, int sourceTop, int sourceWidth, int sourceHeight);
    // Makes the rectangle fully transparent.
    void ClearRect(int left, int top, int width, int height);
    void FillRect(int left, int top, int width, int height, const QColor& color);

    QPainter& painter() { return *m_painter; }

private:
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter;
    int m_width;
    int m_height;
};

// A picture: pixels and an optional mask. The mask is a picture of the same size
// in which black is opaque and white is transparent (grey is partly opaque).
class Picture {
public:
    explicit Picture(QImage image);

    // A new picture of the given size, all transparent-free black. Depth 32 holds
    // colour; other depths are accepted and stored as 32 bits.
    static PicturePtr create(int width, int height, int depth = 32);
    static PicturePtr fromImage(const QImage& image);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    int Depth() const { return m_image.depth(); }

    // The mask, made all black (fully opaque) on first use.
    PicturePtr Mask();
    bool hasMask() const { return m_mask != nullptr; }

    Graphics graphics() { return Graphics(m_image); }

    const QImage& image() const { return m_image; }
    QImage& image() { return m_image; }
    // The pixels with the mask applied as alpha (opaque where there is no mask).
    QImage composed() const;

private:
    QImage m_image;
    PicturePtr m_mask;
};

}  // namespace fw
