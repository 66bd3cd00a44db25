// How the preferences window is made: its window, its 42 controls in their
// order and places, and the order of the build that its handlers rely on.

#include "settings_fixture.h"

#include "PictureResources.h"
#include "framework/controls/TextStyle.h"

#include <QRect>

#include <optional>

namespace {

// One row per control, in the order prefs->controls() returns them; the test below compares each
// field with the live control.
struct ControlRow {
    const char* name;
    // Compared with control->Index(): -1 for a control that stands alone, 0 and 1 for the two
    // RadioButton1 elements.
    int index;
    // Compared with the objectName of the control's parent widget; the window itself counts as the
    // empty name.
    const char* parent;  // "" for the window
    // A null rect ({}) skips the bounds check; the lines use that, and their end points are
    // checked on their own.
    QRect bounds;        // window coordinates
    // nullptr skips the text check, as for the canvases, the slider and the lines; otherwise it is
    // compared with textOf().
    const char* text;
    // Checked only on controls that are a TextStyle, together with bold and italic.
    int textSize;        // 0 for the system font's size
    bool bold;
    bool italic;
    // Checked only on StaticText controls; the -1 rows all belong to other kinds of control.
    int align;           // a StaticText::TextAlign, or -1
};

// Short names keep each table row on one line; a left-aligned label reports AlignDefault, not a
// separate left value.
constexpr int right = fw::StaticText::AlignRight;
constexpr int centre = fw::StaticText::AlignCentre;
constexpr int left = fw::StaticText::AlignDefault;

// The size must equal the window's control count, so a new control needs a row at its place in
// this order. The screen labels have the window as parent although GroupBox2 surrounds them, while
// the slider and the speed labels are children of GroupBox3; all bounds are in window coordinates
// either way.
const ControlRow controlRows[] = {
    {"PushButton1", -1, "", {396, 370, 69, 20}, "OK", 12, false, false, -1},
    {"Canvas1", -1, "", {-17, 5, 128, 128}, nullptr, 0, false, false, -1},
    {"StaticText2", -1, "", {18, 181, 100, 20}, "Primary Screen", 10, true, false, left},
    {"Screen0Res", -1, "", {76, 201, 80, 16}, "n/a", 10, false, false, left},
    {"StaticText3", -1, "", {16, 197, 54, 20}, "Resolution:", 10, false, false, right},
    {"Screen0Depth", -1, "", {76, 217, 80, 16}, "n/a", 10, false, false, left},
    {"StaticText5", -1, "", {31, 213, 40, 20}, "Depth:", 10, false, false, right},
    {"StaticText4", -1, "", {19, 236, 120, 20}, "Secondary Screen", 10, true, false, left},
    {"Screen1Res", -1, "", {76, 256, 80, 16}, "n/a", 10, false, false, left},
    {"StaticText7", -1, "", {16, 252, 54, 20}, "Resolution:", 10, false, false, right},
    {"Screen1Depth", -1, "", {76, 272, 80, 16}, "n/a", 10, false, false, left},
    {"StaticText9", -1, "", {31, 268, 40, 20}, "Depth:", 10, false, false, right},
    {"GroupBox2", -1, "", {11, 164, 150, 128}, "Screen Info", 12, true, false, -1},
    {"GroupBox3", -1, "", {11, 306, 238, 88}, "Transition Speed", 12, true, false, -1},
    {"Slider1", -1, "GroupBox3", {22, 334, 215, 20}, nullptr, 0, false, false, -1},
    {"StaticText6", -1, "GroupBox3", {18, 374, 24, 14}, "TAKE", 9, true, false, left},
    {"StaticText8", -1, "GroupBox3", {48, 374, 30, 14}, "FAST", 9, true, false, left},
    {"StaticText11", -1, "GroupBox3", {217, 374, 30, 14}, "SLOW", 9, true, false, left},
    {"StaticText14", -1, "GroupBox3", {23, 360, 14, 14}, "0", 9, false, false, centre},
    {"StaticText15", -1, "GroupBox3", {43, 360, 14, 14}, "1", 9, false, false, centre},
    {"StaticText16", -1, "GroupBox3", {63, 360, 14, 14}, "2", 9, false, false, centre},
    {"StaticText17", -1, "GroupBox3", {83, 360, 14, 14}, "3", 9, false, false, centre},
    {"StaticText18", -1, "GroupBox3", {103, 360, 14, 14}, "4", 9, false, false, centre},
    {"StaticText19", -1, "GroupBox3", {123, 360, 14, 14}, "5", 9, false, false, centre},
    {"StaticText20", -1, "GroupBox3", {143, 360, 14, 14}, "6", 9, false, false, centre},
    {"StaticText21", -1, "GroupBox3", {163, 360, 14, 14}, "7", 9, false, false, centre},
    {"StaticText22", -1, "GroupBox3", {183, 360, 14, 14}, "8", 9, false, false, centre},
    {"StaticText23", -1, "GroupBox3", {203, 360, 14, 14}, "9", 9, false, false, centre},
    {"StaticText24", -1, "GroupBox3", {223, 360, 14, 14}, "10", 9, false, false, centre},
    {"Canvas2", -1, "", {251, 24, 160, 120}, nullptr, 0, false, false, -1},
    {"Canvas3", -1, "", {251, 175, 160, 120}, nullptr, 0, false, false, -1},
    {"StaticText12", -1, "", {332, 5, 80, 18}, "(click to assign)", 10, false, true, centre},
    {"StaticText13", -1, "", {331, 156, 80, 18}, "(click to assign)", 10, false, true, centre},
    {"LogoName", -1, "", {251, 3, 60, 20}, "Logo", 12, false, false, -1},
    {"StillName", -1, "", {251, 154, 60, 20}, "Still", 12, false, false, -1},
    {"StaticText1", -1, "", {174, 5, 70, 16}, "Button Name:", 10, false, false, right},
    {"StaticText10", -1, "", {174, 157, 70, 16}, "Button Name:", 10, false, false, right},
    {"Line1", -1, "", {}, nullptr, 0, false, false, -1},
    {"Line2", -1, "", {}, nullptr, 0, false, false, -1},
    {"GroupBox1", -1, "", {260, 306, 100, 88}, "Aspect Ratio", 12, true, false, -1},
    {"RadioButton1", 0, "GroupBox1", {276, 334, 68, 20}, "4x3", 0, false, false, -1},
    {"RadioButton1", 1, "GroupBox1", {276, 360, 68, 20}, "16x9", 0, false, false, -1},
};

// Tries each control kind in turn: labels and fields give Text(), buttons, group boxes and radio
// buttons give Caption(). Any other kind gives an empty string, so a row with text on such a
// control fails.
QString textOf(fw::Control* control)
{
    if (auto* c = dynamic_cast<fw::StaticText*>(control))
        return c->Text();
    if (auto* c = dynamic_cast<fw::TextField*>(control))
        return c->Text();
    if (auto* c = dynamic_cast<fw::PushButton*>(control))
        return c->Caption();
    if (auto* c = dynamic_cast<fw::GroupBox*>(control))
        return c->Caption();
    if (auto* c = dynamic_cast<fw::RadioButton*>(control))
        return c->Caption();
    return {};
}

// Sees the window as its own Open finds it, after every control's Open.
class OpenWatchingPrefs : public Prefs {
public:
    // The state that the controls' own Open handlers have left by the time the window's Open
    // starts.
    struct Seen {
        bool okToGo;
        int sliderValue;
        int wellWidths[2];
        bool wideSelected;
        bool iconBuilt;
        QString screen0Res;
        QString logoName;
    };
    // Static, because fw::instance makes and opens the window before the test holds the object;
    // the test resets it first, so an empty optional means this Open never ran.
    static inline std::optional<Seen> seen;

    // The snapshot comes before Prefs::Event_Open, so it shows only what the controls' Opens set;
    // calling the base afterwards keeps the window's normal Open, which sets OKtogo and the names.
    void Event_Open() override
    {
        // iconBuilt is true only when Canvas1 has a backdrop that is a different picture from what
        // CorvaneIconFill() returns.
        const fw::PicturePtr icon = Canvas1->Backdrop();
        seen = Seen{OKtogo,          Slider1->Value(),          {Canvas2->Width(), Canvas3->Width()},
                    RadioButton1[1]->Value(), icon && icon != CorvaneIconFill(), Screen0Res->Text(),
                    LogoName->Text()};
        Prefs::Event_Open();
    }
};

// Adds nothing to SettingsTest; it only gives these tests their own suite name.
class PrefsLayoutTest : public SettingsTest {};

// Read right after the window is made, before its Open fills in the screens
// and the names: through a window whose Open is never run.
class UnopenedPrefs : public Prefs {
public:
    // Skips Prefs::Event_Open, so the screen texts stay "n/a" and the names stay as the window was
    // built, as the table expects.
    void Event_Open() override {}
};

TEST_F(PrefsLayoutTest, MakesTheWindowAndItsControlsInTheTablesOrder)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // The window is made here with its Open skipped, so everything read below is the state the
    // build leaves.
    QPointer<UnopenedPrefs> prefs = fw::instance<UnopenedPrefs>();

    EXPECT_EQ(prefs->Title(), QStringLiteral("Corvane Preferences"));
    // Centred on the 1280x800 main screen: ((1280 - 485) / 2, (800 - 408) / 2) is (397, 196).
    EXPECT_EQ(prefs->geometry(), QRect((1280 - 485) / 2, (800 - 408) / 2, 485, 408));
    EXPECT_EQ(prefs->Frame(), fw::Window::FrameFloating);
    EXPECT_TRUE(prefs->Visible());
    EXPECT_EQ(prefs->minimumSize(), prefs->maximumSize()) << "not resizable";
    // With none of these hints there is no close, minimise or maximise box, so the window closes
    // through OK or a close asked for from outside.
    EXPECT_FALSE(prefs->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                          Qt::WindowMaximizeButtonHint));

    const std::vector<fw::Control*>& controls = prefs->controls();
    // An ASSERT, so a count that differs stops the test before the loop reads past either the
    // table or the list.
    ASSERT_EQ(controls.size(), std::size(controlRows));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlRow& row = controlRows[i];
        // Name plus 1-based position, because RadioButton1 appears twice and its name alone would
        // not tell which row failed.
        SCOPED_TRACE(std::string(row.name) + " (#" + std::to_string(i + 1) + ")");
        fw::Control* control = controls[i];
        EXPECT_EQ(control->Name(), QString::fromLatin1(row.name));
        EXPECT_EQ(control->Index(), row.index);
        auto* rect = dynamic_cast<fw::RectControl*>(control);
        ASSERT_NE(rect, nullptr);
        const QWidget* parent = rect->widget()->parentWidget();
        // fromLatin1("") is an empty QString, which compares equal to the null QString used for
        // the window itself.
        EXPECT_EQ(parent == prefs ? QString() : parent->objectName(), QString::fromLatin1(row.parent));
        // Line1 and Line2 rows hold a default QRect, which isNull(), so their bounds are skipped
        // here.
        if (!row.bounds.isNull()) {
            EXPECT_EQ(QRect(rect->Left(), rect->Top(), rect->Width(), rect->Height()), row.bounds);
        }
        if (row.text) {
            EXPECT_EQ(textOf(control), QString::fromUtf8(row.text));
        }
        // Every text-styled control in the window also uses the System font.
        if (auto* style = dynamic_cast<fw::TextStyle*>(control)) {
            EXPECT_EQ(style->TextFont(), QStringLiteral("System"));
            EXPECT_EQ(style->TextSize(), row.textSize);
            EXPECT_EQ(style->Bold(), row.bold);
            EXPECT_EQ(style->Italic(), row.italic);
        }
        if (auto* label = dynamic_cast<fw::StaticText*>(control)) {
            EXPECT_EQ(label->TextAlign(), row.align);
        }
    }

    // The two screen headings are drawn in navy.
    for (fw::StaticText* heading : {prefs->StaticText2, prefs->StaticText4})
        EXPECT_EQ(heading->TextColor(), QColor(0x00, 0x00, 0x80));
    // The four labels that Open fills with screen values are multiline.
    for (fw::StaticText* filled : {prefs->Screen0Res, prefs->Screen0Depth, prefs->Screen1Res, prefs->Screen1Depth})
        EXPECT_TRUE(filled->Multiline());
    // Unlike the About window's OK, this OK is neither the default nor the cancel button.
    EXPECT_FALSE(prefs->PushButton1->Default());
    EXPECT_FALSE(prefs->PushButton1->Cancel());
    // The range 0 to 10 in steps of 1 matches the eleven number labels 0 to 10 under the slider.
    EXPECT_EQ(prefs->Slider1->Minimum(), 0);
    EXPECT_EQ(prefs->Slider1->Maximum(), 10);
    EXPECT_EQ(prefs->Slider1->LineStep(), 1);
    EXPECT_EQ(prefs->Slider1->PageStep(), 1);
    // Live scrolling is what lets the speed follow the thumb during a drag in the speed test.
    EXPECT_TRUE(prefs->Slider1->LiveScroll());
    EXPECT_EQ(prefs->Slider1->tickPosition(), QSlider::NoTicks);
    for (fw::TextField* field : {prefs->LogoName, prefs->StillName}) {
        // The limit of 7 is why typing "Presenter" in the name test leaves "Present".
        EXPECT_EQ(field->LimitText(), 7);
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(field->TextColor(), QColor(Qt::black));
    }
    const fw::Line* lines[2] = {prefs->Line1, prefs->Line2};
    // QRect(QPoint, QPoint) keeps both points as given, without normalising, so Line1's end with
    // the smaller y (78 after 97) is still compared coordinate by coordinate.
    const QRect ends[2] = {QRect(QPoint(66, 97), QPoint(248, 78)), QRect(QPoint(65, 115), QPoint(248, 232))};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(QRect(QPoint(lines[i]->X1(), lines[i]->Y1()), QPoint(lines[i]->X2(), lines[i]->Y2())), ends[i]);
        EXPECT_EQ(lines[i]->BorderWidth(), 3);
        EXPECT_EQ(lines[i]->BorderColor(), QColor(0x00, 0x00, 0xFF));
    }
    // With the window's Open skipped, the first ratio element is the selected one.
    EXPECT_TRUE(prefs->RadioButton1[0]->Value());
    EXPECT_FALSE(prefs->RadioButton1[1]->Value());
    // Looking up by name and index returns the same element as the array member.
    EXPECT_EQ(prefs->control(QStringLiteral("RadioButton1"), 1), prefs->RadioButton1[1]);

    prefs->Close();
    // The QPointer turns null once the window is deleted, so the next test does not start with it
    // still present.
    EXPECT_TRUE(waitFor([&] { return prefs.isNull(); }));
}

// The controls' Open handlers run first, while OKtogo is still False, so the
// selection of the wide ratio they make does not re-make the pads; the
// window's Open runs last and sets OKtogo.
TEST_F(PrefsLayoutTest, ControlsOpenBeforeTheWindowWhileOKtogoIsFalse)
{
    // Set before the program starts, so the controls' Opens read them: HD mode selects the wide
    // ratio and widens the wells, and the slider takes speed 7.
    Globals::HDmode = true;
    Globals::TransitionType = 7;
    // The stored Logo name appears in the field only after the window's own Open, as the last
    // checks show.
    Globals::LogoButtonText = "Slides";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Cleared, so has_value() below proves that this window's Open ran.
    OpenWatchingPrefs::seen.reset();

    // The window is made and all its Opens run inside this call; the snapshot is read right after,
    // with no waiting.
    QPointer<OpenWatchingPrefs> prefs = fw::instance<OpenWatchingPrefs>();

    ASSERT_TRUE(OpenWatchingPrefs::seen.has_value());
    const OpenWatchingPrefs::Seen& seen = *OpenWatchingPrefs::seen;
    // OKtogo is still false while the controls open, so the wide ratio they select does not make
    // the pads anew.
    EXPECT_FALSE(seen.okToGo);
    EXPECT_EQ(seen.sliderValue, 7);
    // 214 is the well width in the 16x9 layout; in 4x3 it is 160, as the rebuild cases show.
    EXPECT_EQ(seen.wellWidths[0], 214);
    EXPECT_EQ(seen.wellWidths[1], 214);
    EXPECT_TRUE(seen.wideSelected);
    EXPECT_TRUE(seen.iconBuilt);
    // Both still hold their built values, so the window's Open had not yet filled in the screens
    // and the names.
    EXPECT_EQ(seen.screen0Res, QStringLiteral("n/a"));
    EXPECT_EQ(seen.logoName, QStringLiteral("Logo"));
    // After the base Open has run, OKtogo is set and the stored name is shown.
    EXPECT_TRUE(prefs->OKtogo);
    EXPECT_EQ(prefs->LogoName->Text(), QStringLiteral("Slides"));

    prefs->Close();
    EXPECT_TRUE(waitFor([&] { return prefs.isNull(); }));
}

}  // namespace
