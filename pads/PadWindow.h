#pragma once

#include "IndicatorLight.h"
#include "InputButtonControl.h"
#include "desktop/ChangeWatch.h"
#include "desktop/PreviewSurface.h"
#include "desktop/ShapedImage.h"
#include "framework/DragItem.h"
#include "framework/Window.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/Timer.h"

#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

namespace desktop {
class WindowGroup;
}

// What the small and the large control pad share: the same controls under
// the same names, the live preview of the output screen, the shaped body and
// the window events that work alike on both. Each pad lays out its own
// controls in its own order, and moves, closes and switches size its own way.
class PadWindow : public fw::Window {
public:
    IndicatorLight* LED[4] = {};
    InputButtonControl* InputButton[4] = {};
    fw::Canvas* Canvas1 = nullptr;
    fw::Timer* Timer1 = nullptr;
    fw::BevelButton* PrefsButton = nullptr;
    fw::BevelButton* BevelButton1 = nullptr;
    fw::BevelButton* AboutButton = nullptr;

    // The latest preview frame; nil leaves the preview blank.
    fw::PicturePtr snapshot;
    // Kept only so that the window's group lives as long as the window.
    std::shared_ptr<desktop::WindowGroup> wg;

    void CreateControls() override { CreateControls0(); }
    virtual void CreateControls0() = 0;
    void Canvas1_Paint(fw::Graphics& g);
    void InputButton_Open(int index);
    void InputButton_Action(int index);
    void InputButton_DropObject(int index, fw::DragItem& item, int action);
    void Timer1_Action();
    virtual void BevelButton1_Action() = 0;
    void PrefsButton_Action();
    void AboutButton_Action();
    void Event_Open() override;
    void Event_Paint(fw::Graphics& g) override;
    // Lays the pad out for the aspect ratio: artwork, shape, size, place, the
    // output windows placed and hidden, the controls moved.
    virtual void MyMode() = 0;

protected:
    PadWindow();

    // The window layout both pads share, with the pad's backdrop and size.
    void applyWindowLayout(const fw::PicturePtr& backdrop, int width, int height);

    // Each makes one control, adds it under its name, lays it out and binds
    // its events.
    void makeLight(int index, int left, int top);
    void makeInputButton(int index, int left, int top, const QString& caption);
    void makePreview(int left, int top, int width, int height);
    void makeTimer();
    void makePrefsButton(int left, int top);
    void makeSizeButton(int left, int top, const QString& caption, const QString& helpTag);
    void makeAboutButton(int left, int top);

    // Makes the window transparent and cuts it to the artwork: the fill with
    // the mask as its alpha, the window shape where that is opaque. Throws
    // fw::NilObjectException when either picture is missing.
    void shapeTo(const fw::PicturePtr& fill, const fw::PicturePtr& mask);

    // The preview's size in the current aspect ratio.
    virtual QSize previewSize() const = 0;

    // Brings a pad that was dragged past an edge of the main screen back to
    // that edge, so the whole pad stays on the screen.
    void keepInsideMainScreen();

    // After the screens change, the pad in use that now passes an edge of the
    // main screen comes back as if the presenter had moved it there; the
    // other pad follows it.
    void followMainScreen();

    // The first steps of the size switch: the other pad takes the current
    // preview frame, and the preview timer runs on it instead of on this pad.
    void handOverTo(PadWindow& other);

    void contextMenuEvent(QContextMenuEvent* event) override;
    // A pad shown or moved onto a shown output window goes above it.
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    // A press on input button `index` with the Control key held; the press
    // has already toggled the button.
    virtual void controlPress(int index) = 0;

private:
    fw::BevelButton* makeSmallButton(const QString& name, int left, int top, int width, const QString& caption,
                                     bool bold, const QString& helpTag, int buttonType);

    // The rectangle the preview shows: screen 1, or the single screen's output.
    QRect previewSource() const;

    std::optional<desktop::ShapedImage> pic;
    // Drawing on the desktop since the last frame; made on the first tick.
    std::unique_ptr<desktop::ChangeWatch> screenChanges;
    // Where the window system shows the frames over the preview itself; made
    // on the first tick, nil where it cannot.
    std::unique_ptr<desktop::PreviewSurface> previewSurface;
    // What this pad's latest capture was taken of.
    QRect snapshotSource;
    // The pad has painted at least once.
    bool painted = false;
};
