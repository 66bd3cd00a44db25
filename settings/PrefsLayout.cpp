/*
 * Builds the preferences window. Layout gives it a floating, centred, fixed-size frame, and
 * CreateControls makes the controls in two halves, each placed in absolute pixels. The make
 * helpers create a control, register it under its name, place it and set its common style, and
 * they return it so the caller can add bold, colour or alignment. Each event is bound by a lambda
 * capturing this, so the handlers in the other Prefs files run against this window. Texts set here
 * are starting values that the Open handlers replace from the shared state.
 */
#include "Prefs.h"

#include "PictureResources.h"

#include <QPalette>

namespace {

constexpr int windowWidth = 485;
constexpr int windowHeight = 408;
const QColor headingColour(0x00, 0x00, 0x80);
const QColor lineColour(0x00, 0x00, 0xFF);

}  // namespace

void Prefs::Layout()
{
    // A floating frame, where the About window uses a modal dialog, so the pads stay usable while
    // preferences are open.
    setFrame(FrameFloating);
    setTitle(QStringLiteral("Corvane Preferences"));
    setCloseButton(false);
    placeCentredOnMainScreen(windowWidth, windowHeight);
    setResizeable(false);
    setVisibleAtOpen(true);
}

// CreateControls0 must run first: it makes the controls in the order the header lists, ending with
// the logo well, and CreateControls1 continues from the still well.
void Prefs::CreateControls()
{
    CreateControls0();
    CreateControls1();
}

fw::StaticText* Prefs::makeText(const QString& name, QRect bounds, const QString& text, int size)
{
    auto* label = new fw::StaticText;
    addControl(label, name);
    // The QRect is split into x, y, width and height, because the framework's setBounds takes four
    // integers.
    label->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->setText(text);
    label->setTextSize(size);
    return label;
}

fw::GroupBox* Prefs::makeGroupBox(const QString& name, QRect bounds, const QString& caption)
{
    auto* box = new fw::GroupBox;
    addControl(box, name);
    box->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    box->setCaption(caption);
    box->setTextSize(12);
    box->setBold(true);
    return box;
}

fw::Canvas* Prefs::makeWell(const QString& name, QRect bounds)
{
    auto* well = new fw::Canvas;
    addControl(well, name);
    well->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return well;
}

// The text is black on a white base, set through the palette so the field reads the same under any
// style.
fw::TextField* Prefs::makeNameField(const QString& name, QRect bounds, const QString& text)
{
    auto* field = new fw::TextField;
    addControl(field, name);
    field->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    field->setTextSize(12);
    field->setTextColor(Qt::black);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    field->setPalette(palette);
    // At most 7 characters can be typed. storeName keeps an untouched name's stored bytes, so a
    // stored name may be longer.
    field->setLimitText(7);
    field->setText(text);
    return field;
}

fw::Line* Prefs::makeLine(const QString& name, QPoint from, QPoint to)
{
    auto* line = new fw::Line;
    addControl(line, name);
    line->setX1(from.x());
    line->setY1(from.y());
    line->setX2(to.x());
    line->setY2(to.y());
    // Both lines are 3 pixels wide and blue and run from the icon towards the two wells.
    line->setBorderWidth(3);
    line->setBorderColor(lineColour);
    return line;
}

void Prefs::CreateControls0()
{
    PushButton1 = new fw::PushButton;
    addControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setBounds(396, 370, 69, 20);
    PushButton1->setCaption(QStringLiteral("OK"));
    PushButton1->setTextSize(12);
    // Unlike the About window's OK, this button is not the default.
    PushButton1->setDefault(false);
    PushButton1->setCancel(false);
    PushButton1->onAction = [this] { PushButton1_Action(); };

    Canvas1 = new fw::Canvas;
    addControl(Canvas1, QStringLiteral("Canvas1"));
    Canvas1->setBounds(-17, 5, 128, 128);
    // This is the unmasked fill. Canvas1_Open replaces it with the masked IconPicture when the
    // window opens.
    Canvas1->setBackdrop(CorvaneIconFill());
    Canvas1->onOpen = [this] { Canvas1_Open(); };

    StaticText2 = makeText(QStringLiteral("StaticText2"), {18, 181, 100, 20}, QStringLiteral("Primary Screen"), 10);
    StaticText2->setBold(true);
    StaticText2->setTextColor(headingColour);
    // "n/a" stays for the secondary screen when only one screen exists, because Event_Open fills
    // Screen1Res and Screen1Depth only when ScreenCount is above 1.
    Screen0Res = makeText(QStringLiteral("Screen0Res"), {76, 201, 80, 16}, QStringLiteral("n/a"), 10);
    Screen0Res->setMultiline(true);
    // Each label sits left of its value, right-aligned and 4 pixels higher (197 against 201), so
    // their text lines up.
    StaticText3 = makeText(QStringLiteral("StaticText3"), {16, 197, 54, 20}, QStringLiteral("Resolution:"), 10);
    StaticText3->setTextAlign(fw::StaticText::AlignRight);
    Screen0Depth = makeText(QStringLiteral("Screen0Depth"), {76, 217, 80, 16}, QStringLiteral("n/a"), 10);
    Screen0Depth->setMultiline(true);
    StaticText5 = makeText(QStringLiteral("StaticText5"), {31, 213, 40, 20}, QStringLiteral("Depth:"), 10);
    StaticText5->setTextAlign(fw::StaticText::AlignRight);
    StaticText4 = makeText(QStringLiteral("StaticText4"), {19, 236, 120, 20}, QStringLiteral("Secondary Screen"), 10);
    StaticText4->setBold(true);
    StaticText4->setTextColor(headingColour);
    Screen1Res = makeText(QStringLiteral("Screen1Res"), {76, 256, 80, 16}, QStringLiteral("n/a"), 10);
    Screen1Res->setMultiline(true);
    StaticText7 = makeText(QStringLiteral("StaticText7"), {16, 252, 54, 20}, QStringLiteral("Resolution:"), 10);
    StaticText7->setTextAlign(fw::StaticText::AlignRight);
    Screen1Depth = makeText(QStringLiteral("Screen1Depth"), {76, 272, 80, 16}, QStringLiteral("n/a"), 10);
    Screen1Depth->setMultiline(true);
    StaticText9 = makeText(QStringLiteral("StaticText9"), {31, 268, 40, 20}, QStringLiteral("Depth:"), 10);
    StaticText9->setTextAlign(fw::StaticText::AlignRight);
    // Only a frame around the screen texts above, which stay the window's.
    GroupBox2 = makeGroupBox(QStringLiteral("GroupBox2"), {11, 164, 150, 128}, QStringLiteral("Screen Info"));

    GroupBox3 = makeGroupBox(QStringLiteral("GroupBox3"), {11, 306, 238, 88}, QStringLiteral("Transition Speed"));
    Slider1 = new fw::Slider;
    addControl(Slider1, QStringLiteral("Slider1"));
    // The slider's range, 0 to 10 in steps of 1, is the value Slider1_Open and
    // Slider1_ValueChanged exchange with TransitionType. The 0 set here is replaced at open.
    Slider1->setBounds(22, 334, 215, 20);
    GroupBox3->adopt(*Slider1);
    Slider1->setMinimum(0);
    Slider1->setMaximum(10);
    Slider1->setValue(0);
    Slider1->setLineStep(1);
    Slider1->setPageStep(1);
    Slider1->setLiveScroll(true);
    Slider1->onOpen = [this] { Slider1_Open(); };
    Slider1->onValueChanged = [this] { Slider1_ValueChanged(); };
    // Every speed label is 9-point text adopted by the Transition Speed group.
    const auto makeSpeedLabel = [this](const QString& name, QRect bounds, const QString& text) {
        fw::StaticText* label = makeText(name, bounds, text, 9);
        GroupBox3->adopt(*label);
        return label;
    };
    StaticText6 = makeSpeedLabel(QStringLiteral("StaticText6"), {18, 374, 24, 14}, QStringLiteral("TAKE"));
    StaticText6->setBold(true);
    StaticText8 = makeSpeedLabel(QStringLiteral("StaticText8"), {48, 374, 30, 14}, QStringLiteral("FAST"));
    StaticText8->setBold(true);
    StaticText11 = makeSpeedLabel(QStringLiteral("StaticText11"), {217, 374, 30, 14}, QStringLiteral("SLOW"));
    StaticText11->setBold(true);
    // Value v makes StaticText(14+v) at x 23+20v. For example, 0 is StaticText14 at x 23 and 10 is
    // StaticText24 at x 223, each 14 wide, centred and 20 apart above the slider.
    for (int value = 0; value <= 10; ++value) {
        fw::StaticText* label = makeSpeedLabel(QStringLiteral("StaticText%1").arg(14 + value),
                                               {23 + 20 * value, 360, 14, 14}, QString::number(value));
        label->setTextAlign(fw::StaticText::AlignCentre);
        ScaleLabels[value] = label;
    }

    // The logo well is made 160x120 (4x3). openWell resets its width to wellWidth at open, and
    // RadioButton1_Action resets it again.
    Canvas2 = makeWell(QStringLiteral("Canvas2"), {251, 24, 160, 120});
    Canvas2->onOpen = [this] { Canvas2_Open(); };
    Canvas2->onDropObject = [this](fw::DragItem& item, int action) { Canvas2_DropObject(item, action); };
    Canvas2->onMouseDown = [this](int x, int y) { return Canvas2_MouseDown(x, y); };
    Canvas2->onPaint = [this](fw::Graphics& g) { Canvas2_Paint(g); };
}

void Prefs::CreateControls1()
{
    // The still well has the same size and handlers as the logo well, with the still's names.
    Canvas3 = makeWell(QStringLiteral("Canvas3"), {251, 175, 160, 120});
    Canvas3->onDropObject = [this](fw::DragItem& item, int action) { Canvas3_DropObject(item, action); };
    Canvas3->onOpen = [this] { Canvas3_Open(); };
    Canvas3->onMouseDown = [this](int x, int y) { return Canvas3_MouseDown(x, y); };
    Canvas3->onPaint = [this](fw::Graphics& g) { Canvas3_Paint(g); };

    StaticText12 = makeText(QStringLiteral("StaticText12"), {332, 5, 80, 18}, QStringLiteral("(click to assign)"), 10);
    StaticText12->setItalic(true);
    StaticText12->setTextAlign(fw::StaticText::AlignCentre);
    StaticText13 = makeText(QStringLiteral("StaticText13"), {331, 156, 80, 18}, QStringLiteral("(click to assign)"), 10);
    StaticText13->setItalic(true);
    StaticText13->setTextAlign(fw::StaticText::AlignCentre);

    // "Logo" and "Still" are replaced at open from LogoButtonText and StillButtonText.
    LogoName = makeNameField(QStringLiteral("LogoName"), {251, 3, 60, 20}, QStringLiteral("Logo"));
    // Each edit renames the logo button on both pads at once, through setCaptionOnBothPads.
    LogoName->onTextChange = [this] { LogoName_TextChange(); };
    StillName = makeNameField(QStringLiteral("StillName"), {251, 154, 60, 20}, QStringLiteral("Still"));
    StillName->onTextChange = [this] { StillName_TextChange(); };

    StaticText1 = makeText(QStringLiteral("StaticText1"), {174, 5, 70, 16}, QStringLiteral("Button Name:"), 10);
    StaticText1->setTextAlign(fw::StaticText::AlignRight);
    StaticText10 = makeText(QStringLiteral("StaticText10"), {174, 157, 70, 16}, QStringLiteral("Button Name:"), 10);
    StaticText10->setTextAlign(fw::StaticText::AlignRight);

    // Both lines end at x 248, just left of the wells at x 251, near the middle of each well's
    // height (78 in 24 to 144, 232 in 175 to 295).
    Line1 = makeLine(QStringLiteral("Line1"), {66, 97}, {248, 78});
    Line2 = makeLine(QStringLiteral("Line2"), {65, 115}, {248, 232});

    GroupBox1 = makeGroupBox(QStringLiteral("GroupBox1"), {260, 306, 100, 88}, QStringLiteral("Aspect Ratio"));
    // Index 0 is 4x3 and index 1 is 16x9, and RadioButton1_Action sets HDmode for index 1 only.
    const QString captions[2] = {QStringLiteral("4x3"), QStringLiteral("16x9")};
    for (int index = 0; index < 2; ++index) {
        auto* element = new class RadioButton1(index);
        // Both elements are registered under one name with their index, which makes them the
        // control array RadioButton1.
        addControl(element, QStringLiteral("RadioButton1"), index);
        element->setBounds(276, 334 + 26 * index, 68, 20);
        GroupBox1->adopt(*element);
        element->setCaption(captions[index]);
        // 4x3 is selected while the window is built. Any action this fires only sets HDmode,
        // because OKtogo stays false until Event_Open, and RadioButton1_Open then selects from
        // HDmode.
        element->setValue(index == 0);
        element->onOpen = [this] { RadioButton1_Open(); };
        // The index is captured by value, so each element reports its own.
        element->onAction = [this, index] { RadioButton1_Action(index); };
        RadioButton1[index] = element;
    }
}
