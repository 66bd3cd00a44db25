#include "PadWindow.h"

#include "Globals.h"
#include "MakeFloating.h"
#include "OutputArea.h"
#include "desktop/Capture.h"
#include "desktop/FullScreen.h"
#include "desktop/PadsAboveOutput.h"
#include "desktop/Transparency.h"
#include "desktop/WindowGroup.h"
#include "framework/Screens.h"

namespace {

const QColor lightOff(230, 230, 230);

bool isSameFrame(const fw::PicturePtr& a, const fw::PicturePtr& b)
{
    if (!a || !b)
        return a == b;
    return a == b || a->image() == b->image();
}

}  // namespace

PadWindow::PadWindow()
{
    // Showing a pad (at start, or by the size switch) leaves the keyboard
    // focus with the presenter's own application.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void PadWindow::applyWindowLayout(const fw::PicturePtr& backdrop, int width, int height)
{
    setBackdrop(backdrop);
    setWidth(width);
    setHeight(height);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setFrame(FrameFloating);
    setMacProcID(0);
    setTitle(QStringLiteral("Corvane"));
    setVisibleAtOpen(true);
    setCloseButton(true);
    setResizeable(false);
}

void PadWindow::makeLight(int index, int left, int top)
{
    auto* light = new IndicatorLight(index);
    addControl(light, QStringLiteral("LED"), index);
    light->setBounds(left, top, 12, 33);
    light->setFillColor(lightOff);
    light->setBorderWidth(1);
    light->setBorderColor(QColor(0x80, 0x80, 0x80));
    light->setOvalWidth(16);
    light->setOvalHeight(10);
    LED[index] = light;
}

void PadWindow::makeInputButton(int index, int left, int top, const QString& caption)
{
    auto* button = new InputButtonControl(index);
    addControl(button, QStringLiteral("InputButton"), index);
    button->setTextSize(12);
    button->setBounds(left, top, 62, 33);
    button->setCaption(caption);
    button->setTextFont(QStringLiteral("arial"));
    button->setBold(true);
    button->setTextColor(Qt::black);
    button->setCaptionAlign(fw::BevelButton::AlignCentre);
    button->setButtonType(fw::BevelButton::Toggle);
    button->setValue(false);
    button->onOpen = [this, index] { InputButton_Open(index); };
    button->onAction = [this, index] { InputButton_Action(index); };
    button->onDropObject = [this, index](fw::DragItem& item, int action) {
        InputButton_DropObject(index, item, action);
    };
    InputButton[index] = button;
}

void PadWindow::makePreview(int left, int top, int width, int height)
{
    Canvas1 = new fw::Canvas;
    addControl(Canvas1, QStringLiteral("Canvas1"));
    Canvas1->setBounds(left, top, width, height);
    Canvas1->setHelpTag(QStringLiteral("Preview of Second Screen"));
    Canvas1->onPaint = [this](fw::Graphics& g) { Canvas1_Paint(g); };
}

void PadWindow::makeTimer()
{
    Timer1 = new fw::Timer;
    addControl(Timer1, QStringLiteral("Timer1"));
    Timer1->setMode(fw::Timer::Off);
    Timer1->setPeriod(33);
    Timer1->onAction = [this] { Timer1_Action(); };
}

fw::BevelButton* PadWindow::makeSmallButton(const QString& name, int left, int top, int width,
                                            const QString& caption, bool bold, const QString& helpTag,
                                            int buttonType)
{
    auto* button = new fw::BevelButton;
    addControl(button, name);
    button->setTextSize(9);
    button->setBounds(left, top, width, 16);
    button->setCaption(caption);
    button->setTextFont(QStringLiteral("System"));
    button->setBold(bold);
    button->setHelpTag(helpTag);
    button->setTextColor(Qt::black);
    button->setCaptionAlign(fw::BevelButton::AlignCentre);
    button->setButtonType(buttonType);
    button->setValue(false);
    return button;
}

void PadWindow::makePrefsButton(int left, int top)
{
    PrefsButton = makeSmallButton(QStringLiteral("PrefsButton"), left, top, 28, QStringLiteral("Prefs"), false,
                                  QStringLiteral("Preferences"), fw::BevelButton::Toggle);
    PrefsButton->onAction = [this] { PrefsButton_Action(); };
}

void PadWindow::makeSizeButton(int left, int top, const QString& caption, const QString& helpTag)
{
    BevelButton1 = makeSmallButton(QStringLiteral("BevelButton1"), left, top, 16, caption, true, helpTag,
                                   fw::BevelButton::Push);
    BevelButton1->onAction = [this] { BevelButton1_Action(); };
}

void PadWindow::makeAboutButton(int left, int top)
{
    AboutButton = makeSmallButton(QStringLiteral("AboutButton"), left, top, 16, QStringLiteral("?"), true,
                                  QStringLiteral("About Corvane"), fw::BevelButton::Toggle);
    AboutButton->onAction = [this] { AboutButton_Action(); };
}

void PadWindow::shapeTo(const fw::PicturePtr& fill, const fw::PicturePtr& mask)
{
    desktop::makeTransparent(this);
    pic.emplace(fill, mask);
    setMask(pic->opaqueRegion());
}

void PadWindow::keepInsideMainScreen()
{
    const fw::ScreenInfo main = fw::Screen(0);
    const int right = main.Left + main.Width;
    const int bottom = main.Top + main.Height;
    if (Left() + Width() >= right)
        setLeft(right - Width());
    if (Top() + Height() >= bottom)
        setTop(bottom - Height());
    // Last, so that a pad larger than the screen keeps its top left corner,
    // with the preview, on the screen.
    if (Left() < main.Left)
        setLeft(main.Left);
    if (Top() < main.Top)
        setTop(main.Top);
}

void PadWindow::followMainScreen()
{
    if (!isVisible())
        return;
    const QRect before = geometry();
    keepInsideMainScreen();
    if (geometry() != before)
        Event_Moved();
}

void PadWindow::showEvent(QShowEvent* event)
{
    fw::Window::showEvent(event);
    desktop::raiseAboveOutputWindows(*this);
}

void PadWindow::moveEvent(QMoveEvent* event)
{
    fw::Window::moveEvent(event);
    desktop::raiseAboveOutputWindows(*this);
}

void PadWindow::handOverTo(PadWindow& other)
{
    other.snapshot = snapshot;
    // The other pad paints the frame itself until its own first tick: what
    // its surface still shows is from its last turn.
    if (other.previewSurface)
        other.previewSurface->hide();
    // The frame keeps what it covers of the preview.
    other.Canvas1->setAttribute(Qt::WA_OpaquePaintEvent, Canvas1->testAttribute(Qt::WA_OpaquePaintEvent));
    other.Canvas1->update();
    Timer1->setMode(fw::Timer::Off);
    other.Timer1->setMode(fw::Timer::Multiple);
}

void PadWindow::Event_Open()
{
    MakeFloating(this, desktop::WindowGroup::PopUpMenuLevelKey, wg);
    desktop::setHideOnFullScreen(this, false);
    MyMode();
    InputButton[2]->setCaption(QString::fromUtf8(Globals::LogoButtonText));
    InputButton[3]->setCaption(QString::fromUtf8(Globals::StillButtonText));
    Timer1->setMode(fw::Timer::Multiple);
    fw::onScreensChanged(this, [this] { followMainScreen(); });
}

void PadWindow::Event_Paint(fw::Graphics& g)
{
    painted = true;
    g.ClearRect(0, 0, g.Width(), g.Height());
    // A paint can come before the Open event has shaped the pad.
    if (pic)
        pic->drawInto(g.painter(), QRect(0, 0, pic->Width(), pic->Height()));
}

QRect PadWindow::previewSource() const
{
    if (fw::ScreenCount() > 1) {
        const fw::ScreenInfo output = fw::Screen(1);
        return {output.Left, output.Top, output.Width, output.Height};
    }
    return singleScreenOutputRect();
}

void PadWindow::Timer1_Action()
{
    // On a busy start-up the timer can tick before the pad is first on the
    // screen; a capture then would hold that paint up.
    if (!painted)
        return;
    // Captured at the preview's size on the screen (in device pixels, so a
    // scaled desktop keeps it sharp): the paint would scale it down to that
    // anyway, and a full frame 30 times a second is most of the program's
    // work when nothing else happens.
    const QSize preview = (QSizeF(previewSize()) * devicePixelRatioF()).toSize();
    const QRect source = previewSource();
    if (!screenChanges)
        screenChanges = desktop::watchChanges();
    if (!previewSurface)
        previewSurface = desktop::previewSurfaceOver(*Canvas1);
    // Asked before the capture, so that the capture sees every drawing the
    // answer covers. Nothing drawn there: the frame on show is still right,
    // however busy the other screens are.
    const bool drawn = screenChanges->takeChange(source);
    if (!drawn && snapshot && snapshot->image().size() == preview && source == snapshotSource)
        return;
    const fw::PicturePtr shown = snapshot;
    const bool surfaceShowed = previewSurface && previewSurface->isShowing();
    snapshot = desktop::captureRect(source.x(), source.y(), source.width(), source.height(), preview,
                                    previewSurface.get());
    snapshotSource = source;
    // On show already, with no repaint of the canvas beneath.
    if (previewSurface && previewSurface->isShowing())
        return;
    // A frame like the one on show would paint the same pixels: on a quiet
    // output the preview then costs the capture alone.
    if (!surfaceShowed && isSameFrame(shown, snapshot))
        return;
    // A capture is opaque and covers the whole preview, so the canvas then
    // repaints alone, without the pad's artwork beneath it. Without a frame
    // the artwork must show through again.
    Canvas1->setAttribute(Qt::WA_OpaquePaintEvent, snapshot != nullptr);
    Canvas1->Refresh(true);
}

void PadWindow::Canvas1_Paint(fw::Graphics& g)
{
    if (!snapshot)
        return;
    const QSize preview = previewSize();
    g.DrawPicture(snapshot, 0, 0, preview.width(), preview.height(), 0, 0, snapshot->Width(), snapshot->Height());
}
