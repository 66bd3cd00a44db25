/*
 * The lower output window, showing Globals::Buffer1Image. OutputWindow places it and holds its
 * picture, while this class supplies the canvas and the picture. Each paint of the window may
 * restart the read of the logo file.
 */
#include "Buffer1.h"

#include "Globals.h"
#include "framework/controls/Canvas.h"

Buffer1::Buffer1() : OutputWindow(QStringLiteral("Buffer 1"), PictureKind::Logo) {}

void Buffer1::CreateControls0()
{
    Canvas1 = makeCanvas(QStringLiteral("Canvas1"));
    Canvas1->onPaint = [this](fw::Graphics& g) { Canvas1_Paint(g); };
}

const fw::PicturePtr& Buffer1::outputPicture() const { return Globals::Buffer1Image; }

void Buffer1::Canvas1_Paint(fw::Graphics& g) { paintOutput(g, Globals::Buffer1Image); }

void Buffer1::Event_Paint(fw::Graphics&) { reloadFromFile(); }
