/*
 * The upper output window, showing Globals::Buffer2Image. It mirrors Buffer1: OutputWindow does
 * the work, and each paint may restart the read of the still file.
 */
#include "Buffer2.h"

#include "Globals.h"
#include "framework/controls/Canvas.h"

Buffer2::Buffer2() : OutputWindow(QStringLiteral("Buffer 2"), PictureKind::Still) {}

void Buffer2::CreateControls0()
{
    canvas1 = makeCanvas(QStringLiteral("canvas1"));
    canvas1->onPaint = [this](fw::Graphics& g) { canvas1_Paint(g); };
}

const fw::PicturePtr& Buffer2::outputPicture() const { return Globals::Buffer2Image; }

void Buffer2::canvas1_Paint(fw::Graphics& g) { paintOutput(g, Globals::Buffer2Image); }

void Buffer2::Event_Paint(fw::Graphics&) { reloadFromFile(); }
