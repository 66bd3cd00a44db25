// What the preferences window does: the screens it shows, the transition
// speed, the aspect ratio that re-makes both pads, the names of the Logo and
// Still buttons, the picture wells, OK, and keeping the program running while
// it is open.

#include "settings_fixture.h"

#include "support/chooser.h"
#include "support/xinput.h"

#include "framework/Dialogs.h"
#include "framework/Screens.h"
#include "framework/controls/Timer.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <utility>

namespace {

// Indexes into each pad's InputButton and LED arrays; InputButton[1] is checked below as the
// Freeze button.
constexpr int logo = 2;
constexpr int still = 3;
// The LED fill of an input that is not on the output.
const QColor lightOff(230, 230, 230);
// The colour the tests give every picture they write, so a well or buffer showing it proves that
// the new picture was taken.
const QRgb newColour = qRgb(0, 255, 0);

// Renders the widget with grab() and reads one pixel in the widget's own coordinates.
QRgb pixelOf(QWidget* widget, QPoint at) { return widget->grab().toImage().pixel(at); }

// ---- Screens --------------------------------------------------------------

class PrefsScreensTest : public SettingsTest, public testing::WithParamInterface<bool> {};

TEST_P(PrefsScreensTest, ShowsTheMainScreenAndTheSecondaryOneWhenThereIsOne)
{
    // true runs with the 1920x1080 secondary monitor, false with the main screen alone.
    const bool secondaryOn = GetParam();
    ASSERT_TRUE(setSecondaryMonitor(secondaryOn));
    ASSERT_NO_FATAL_FAILURE(startProgram());

    Prefs* prefs = openPrefs();

    // Guards against a zero depth, which would also make the depth texts below meaningless.
    ASSERT_GT(fw::Screen(0).Depth, 0);
    EXPECT_EQ(prefs->Screen0Res->Text(), QStringLiteral("1280x800"));
    EXPECT_EQ(prefs->Screen0Depth->Text(), QString::number(fw::Screen(0).Depth));
    // "n/a" is what the window shows for a secondary screen that is not there.
    EXPECT_EQ(prefs->Screen1Res->Text(), secondaryOn ? QStringLiteral("1920x1080") : QStringLiteral("n/a"));
    EXPECT_EQ(prefs->Screen1Depth->Text(), secondaryOn ? QString::number(fw::Screen(1).Depth) : QStringLiteral("n/a"));
    prefs->Close();
    // Turns the secondary monitor back on for the tests after this one; a failed ASSERT above
    // skips this step.
    EXPECT_TRUE(setSecondaryMonitor(true));
}

// Names the two runs by screen count instead of by the bool.
INSTANTIATE_TEST_SUITE_P(Screens, PrefsScreensTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "TwoScreens" : "OneScreen"; });

// ---- Transition speed -----------------------------------------------------

class PrefsSpeedTest : public SettingsTest {};

TEST_F(PrefsSpeedTest, TheSpeedFollowsTheThumbWhileItIsDraggedAndStays)
{
    // The slider must start from the stored speed, 3, as the first ASSERT checks.
    Globals::TransitionType = 3;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    Prefs* prefs = openPrefs();
    fw::Slider* slider = prefs->Slider1;
    ASSERT_EQ(slider->Value(), 3);
    // The thumb is put at the left end, so a drag from x = 4 to the right edge passes through the
    // whole range.
    slider->setValue(0);
    ASSERT_TRUE(showOnScreen(prefs));

    std::vector<int> seenWhileDragging;
    // Each callback waits until the thumb has moved from this position, then records the new one.
    int lastPosition = slider->sliderPosition();
    const int y = slider->height() / 2;
    // At each step of the drag, TransitionType must already equal the thumb's position, so the
    // speed is taken while dragging and not only on release.
    ASSERT_TRUE(dragFromTo(slider, QPoint(4, y), QPoint(slider->width() - 2, y), [&] {
        EXPECT_TRUE(waitFor([&] { return slider->sliderPosition() != lastPosition; }));
        lastPosition = slider->sliderPosition();
        EXPECT_EQ(Globals::TransitionType, slider->sliderPosition());
        seenWhileDragging.push_back(Globals::TransitionType);
    }));

    // At least five positions were seen, never going back, ending at 10 at the right edge.
    EXPECT_GE(seenWhileDragging.size(), 5u);
    EXPECT_TRUE(std::is_sorted(seenWhileDragging.begin(), seenWhileDragging.end()));
    EXPECT_EQ(seenWhileDragging.back(), 10);
    prefs->PushButton1->click();
    // The speed reached by the drag is kept after OK.
    EXPECT_EQ(Globals::TransitionType, 10);
}

// ---- Aspect ratio ---------------------------------------------------------

struct RebuildCase {
    const char* name;
    bool hdBefore;
    // 1 means the small pad is the one in use, any other value the large pad.
    int padSize;
    // Element 1 is 16x9 and element 0 is 4x3: HDmode afterwards must equal choose == 1.
    int choose;  // the RadioButton1 element clicked
    // The pad sizes after the switch; the well width is 214 in 16x9 and 160 in 4x3.
    QSize smallSize;
    QSize largeSize;
    int wellWidth;
};

// Lets gtest print a case by its name.
void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }

// Each case switches to the ratio not in use: a standard small pad to 16x9, and an HD large pad to
// 4x3.
const RebuildCase rebuildCases[] = {
    {"SmallPadTo16x9", false, 1, 1, {184, 300}, {334, 388}, 214},
    {"LargePadTo4x3", true, 2, 0, {142, 300}, {334, 448}, 160},
};

class PrefsRebuildTest : public SettingsTest, public testing::WithParamInterface<RebuildCase> {};

TEST_P(PrefsRebuildTest, MakesBothPadsAnewInTheNewLayoutWithTheOutputLive)
{
    const RebuildCase& c = GetParam();
    Globals::HDmode = c.hdBefore;
    Globals::PadSize = c.padSize;
    // A logo whose left half is logoColour and right half newColour, as the samples at both ends
    // of the well show.
    Globals::LogoFile = writePicture("halves.png", logoColour, newColour);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Puts the logo on the output, so the test can show that the switch takes it off again
    // (CurrentBuffer 0).
    padInUse()->InputButton[logo]->click();
    ASSERT_NE(Globals::CurrentBuffer, 0);
    Prefs* prefs = openPrefs();
    // Guarded pointers to both old pads, which must both be deleted by the switch.
    const QPointer<QWidget> oldPads[2] = {fw::instance<Pad>(), fw::instance<BigPad>()};

    prefs->RadioButton1[c.choose]->click();

    EXPECT_TRUE(waitFor([&] { return oldPads[0].isNull() && oldPads[1].isNull(); }));
    EXPECT_EQ(Globals::HDmode, c.choose == 1);
    Pad* small = fw::instance<Pad>();
    BigPad* large = fw::instance<BigPad>();
    EXPECT_EQ(small->size(), c.smallSize);
    EXPECT_EQ(large->size(), c.largeSize);
    const bool smallInUse = c.padSize == 1;
    EXPECT_EQ(small->isVisible(), smallInUse);
    EXPECT_EQ(large->isVisible(), !smallInUse);
    // Only the pad in use has its timer running (Multiple); the other's is Off.
    EXPECT_EQ(small->Timer1->Mode(), smallInUse ? fw::Timer::Multiple : fw::Timer::Off);
    EXPECT_EQ(large->Timer1->Mode(), smallInUse ? fw::Timer::Off : fw::Timer::Multiple);
    // Both new pads start with every input released and every light off.
    for (PadWindow* pad : {static_cast<PadWindow*>(small), static_cast<PadWindow*>(large)}) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(pad->InputButton[i]->Value());
            EXPECT_EQ(pad->LED[i]->FillColor(), lightOff);
        }
    }
    EXPECT_EQ(Globals::CurrentBuffer, 0);
    EXPECT_FALSE(fw::instance<Buffer1>()->isVisible());
    EXPECT_FALSE(fw::instance<Buffer2>()->isVisible());

    // The window is the same object and still shown; NoQuit stays set and closes stays 0, so
    // closing the old pads did not quit.
    ASSERT_TRUE(fw::isOpen<Prefs>());
    EXPECT_EQ(fw::instance<Prefs>(), prefs);
    EXPECT_TRUE(prefs->isVisible());
    EXPECT_TRUE(Globals::NoQuit);
    EXPECT_EQ(app.closes, 0);
    EXPECT_EQ(prefs->Canvas2->Width(), c.wellWidth);
    EXPECT_EQ(prefs->Canvas3->Width(), c.wellWidth);
    // The whole logo, stretched over the well: its right half at the right edge.
    EXPECT_EQ(QColor(pixelOf(prefs->Canvas2, {4, 60})), QColor(logoColour));
    EXPECT_EQ(QColor(pixelOf(prefs->Canvas2, {c.wellWidth - 4, 60})), QColor(newColour));
}

// Runs both cases under their own names through caseName.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsRebuildTest, testing::ValuesIn(rebuildCases), caseName<RebuildCase>);

class PrefsOpenRatioTest : public SettingsTest, public testing::WithParamInterface<bool> {};

TEST_P(PrefsOpenRatioTest, SelectsTheRatioInUseWithoutMakingThePadsAnew)
{
    // Opens with the stored ratio either 16x9 (true) or 4x3 (false).
    const bool hd = GetParam();
    Globals::HDmode = hd;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QPointer<Pad> small = fw::instance<Pad>();
    const QPointer<BigPad> large = fw::instance<BigPad>();

    Prefs* prefs = openPrefs();

    // The element of the ratio in use is selected and HDmode is left unchanged.
    EXPECT_EQ(prefs->RadioButton1[1]->Value(), hd);
    EXPECT_EQ(prefs->RadioButton1[0]->Value(), !hd);
    EXPECT_EQ(Globals::HDmode, hd);
    EXPECT_EQ(prefs->Canvas2->Width(), hd ? 214 : 160);
    // Neither pad was deleted or closed, and the small pad is the same object, so selecting the
    // ratio on open made nothing anew.
    ASSERT_FALSE(small.isNull());
    ASSERT_FALSE(large.isNull());
    EXPECT_FALSE(small->isClosed());
    EXPECT_FALSE(large->isClosed());
    EXPECT_EQ(fw::instance<Pad>(), small.data());
}

// Names the two runs by ratio.
INSTANTIATE_TEST_SUITE_P(Ratios, PrefsOpenRatioTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "16x9" : "4x3"; });

// Opened from a pad, the window stands in front of that pad; the pad is
// closed by the re-making, the window stays. The new pads keep the names
// typed so far and the Prefs buttons as they were.
class PrefsRebuildCarriesTest : public SettingsTest, public testing::WithParamInterface<bool> {};

TEST_P(PrefsRebuildCarriesTest, TheWindowTheTypedNamesAndThePrefsButtonsOutliveThePads)
{
    // true opens the window with the small pad's Prefs button, false with the menu command.
    const bool fromPadButton = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    if (fromPadButton)
        fw::instance<Pad>()->PrefsButton->click();
    else
        app.runMenuCommand(QStringLiteral("Preferences"));
    QPointer<Prefs> prefs = fw::instance<Prefs>();
    // Typed into the field but not yet stored.
    prefs->LogoName->setText(QStringLiteral("Slides"));
    const QPointer<Pad> oldSmall = fw::instance<Pad>();

    // Switching to 16x9 makes both pads anew.
    prefs->RadioButton1[1]->click();
    // Waits until the old small pad is deleted.
    ASSERT_TRUE(waitFor([&] { return oldSmall.isNull(); }));

    ASSERT_FALSE(prefs.isNull());
    EXPECT_TRUE(prefs->isVisible());
    EXPECT_EQ(fw::instance<Prefs>(), prefs.data());
    // The new small pad shows its Prefs button down either way; the large pad's is down only when
    // the window was opened from a pad button.
    EXPECT_TRUE(fw::instance<Pad>()->PrefsButton->Value());
    EXPECT_EQ(fw::instance<BigPad>()->PrefsButton->Value(), fromPadButton);
    for (PadWindow* pad : {static_cast<PadWindow*>(fw::instance<Pad>()), static_cast<PadWindow*>(fw::instance<BigPad>())}) {
        // The new pads take the Logo caption from the field, not from the stored name; Still keeps
        // its default.
        EXPECT_EQ(pad->InputButton[logo]->Caption(), QStringLiteral("Slides"));
        EXPECT_EQ(pad->InputButton[still]->Caption(), QStringLiteral("Still"));
    }
    // The typed name is stored only by OK.
    EXPECT_EQ(Globals::LogoButtonText, "Logo");

    prefs->PushButton1->click();
    // OK stores the name and clears NoQuit.
    EXPECT_EQ(Globals::LogoButtonText, "Slides");
    EXPECT_FALSE(Globals::NoQuit);
}

// Names the two runs by opener.
INSTANTIATE_TEST_SUITE_P(Openers, PrefsRebuildCarriesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "PadButton" : "MenuCommand"; });

// ---- Button names ---------------------------------------------------------

class PrefsNameTest : public SettingsTest, public testing::WithParamInterface<int> {};

TEST_P(PrefsNameTest, TypingChangesBothPadsCaptionsAtEveryKeystrokeAndIsStoredOnClose)
{
    // Either the Logo or the Still input, as logo or still.
    const int input = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    Prefs* prefs = openPrefs();
    fw::TextField* field = input == logo ? prefs->LogoName : prefs->StillName;
    fw::TextField* other = input == logo ? prefs->StillName : prefs->LogoName;
    // A reference, so it reads the stored name as it is at each check.
    const std::string& stored = input == logo ? Globals::LogoButtonText : Globals::StillButtonText;
    const std::string before = stored;
    // Emptied, so the typed letters make up the whole text.
    field->setText(QString());
    std::vector<std::pair<QString, QString>> captions;
    // Wraps the bound handler: runs it first, then records both pads' captions, so each pair is
    // what the pads showed right after that keystroke. The init-capture copies the old handler, so
    // the wrapper does not call itself.
    field->onTextChange = [&, bound = field->onTextChange] {
        bound();
        captions.emplace_back(fw::instance<Pad>()->InputButton[input]->Caption(),
                              fw::instance<BigPad>()->InputButton[input]->Caption());
    };
    ASSERT_TRUE(showOnScreen(prefs));

    ASSERT_TRUE(clickAt(field));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    // Nine letters against the field's limit of 7: only "Present" gets in.
    ASSERT_TRUE(typeText(QStringLiteral("Presenter")));
    // Every keystroke is in once a click after them has moved the focus.
    ASSERT_TRUE(clickAt(other));
    ASSERT_TRUE(waitFor([&] { return other->hasFocus(); }));

    EXPECT_EQ(field->Text(), QStringLiteral("Present"));
    // One text change per accepted letter; the two letters over the limit fire no handler, so
    // there are exactly seven pairs.
    const std::vector<QString> typed{"P", "Pr", "Pre", "Pres", "Prese", "Presen", "Present"};
    ASSERT_EQ(captions.size(), typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(captions[i].first, typed[i]);
        EXPECT_EQ(captions[i].second, typed[i]);
    }
    // Typing alone stores nothing.
    EXPECT_EQ(stored, before);

    prefs->PushButton1->click();
    // OK stores the field's text.
    EXPECT_EQ(stored, "Present");
}

// Names the two runs after the fields.
INSTANTIATE_TEST_SUITE_P(Fields, PrefsNameTest, testing::Values(logo, still),
                         [](const testing::TestParamInfo<int>& p) { return p.param == logo ? "LogoName" : "StillName"; });

struct StoredNameCase {
    const char* name;
    std::string stored;
    const char* typed;  // nullptr: the presenter leaves the field alone
    // What the field and both pads' Logo captions show.
    QString shown;
    // The bytes held in LogoButtonText after OK.
    std::string storedAfter;
};

void PrintTo(const StoredNameCase& c, std::ostream* os) { *os << c.name; }

// A name left alone keeps its exact bytes, even when they are not UTF-8 (shown with the
// replacement character) or longer than the field's limit of 7. An edited name is stored as the
// UTF-8 of the field's text, and an emptied field stores "".
const StoredNameCase storedNameCases[] = {
    {"Untouched", "Slides", nullptr, QStringLiteral("Slides"), "Slides"},
    {"UntouchedNotUtf8", "Caf\x8e", nullptr, QStringLiteral("Caf\uFFFD"), "Caf\x8e"},
    {"UntouchedLongerThanTheField", "Presentation", nullptr, QStringLiteral("Presentation"), "Presentation"},
    {"Edited", "Caf\x8e", "Caf\u00e9", QStringLiteral("Caf\u00e9"), "Caf\xc3\xa9"},
    {"EditedToEmpty", "Slides", "", QString(), ""},
};

class PrefsStoredNameTest : public SettingsTest, public testing::WithParamInterface<StoredNameCase> {};

// The pads show the name whole, however long, while the window is open and after it.
TEST_P(PrefsStoredNameTest, ANameThePresenterLeftAloneKeepsItsBytes)
{
    const StoredNameCase& c = GetParam();
    Globals::LogoButtonText = c.stored;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    Prefs* prefs = openPrefs();
    // Only the edited cases set the text; the others leave the field as Open filled it.
    if (c.typed)
        prefs->LogoName->setText(QString::fromUtf8(c.typed));
    // Checks both pads, and labels a failure with when it was seen.
    const auto expectPadsShow = [&](const char* when) {
        EXPECT_EQ(fw::instance<Pad>()->InputButton[logo]->Caption(), c.shown) << "small pad, " << when;
        EXPECT_EQ(fw::instance<BigPad>()->InputButton[logo]->Caption(), c.shown) << "large pad, " << when;
    };

    EXPECT_EQ(prefs->LogoName->Text(), c.shown);
    expectPadsShow("window open");
    prefs->PushButton1->click();

    EXPECT_EQ(Globals::LogoButtonText, c.storedAfter);
    expectPadsShow("after OK");
}

// Runs every stored-name case under its own name.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoredNameTest, testing::ValuesIn(storedNameCases), caseName<StoredNameCase>);

// ---- Picture wells: clicks ------------------------------------------------

struct WellClickCase {
    const char* name;
    int input;
    // Set by clicking that input on the small pad before the window opens.
    bool onAir;   // the input is on the output when the well is clicked
    bool choose;  // a picture is chosen, else the dialog is cancelled
};

void PrintTo(const WellClickCase& c, std::ostream* os) { *os << c.name; }

const WellClickCase wellClickCases[] = {
    {"LogoChosen", logo, false, true},
    {"StillChosen", still, false, true},
    {"LogoCancelled", logo, false, false},
    {"LogoChosenWhileOnAir", logo, true, true},
    {"StillCancelledWhileOnAir", still, true, false},
};

// What the dialog hook saw at the moment the dialog was asked for.
struct DialogSeen {
    bool prefsHidden;
    QString prompt;
};

class PrefsWellClickTest : public SettingsTest, public testing::WithParamInterface<WellClickCase> {};

// The click asks the small pad for the picture, as a Control-press on its
// button does: the output freezes while the picture is chosen only when that
// picture is on the output.
TEST_P(PrefsWellClickTest, AsksTheSmallPadForThePictureWithTheWindowHidden)
{
    const WellClickCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Puts the input on the output through the small pad before the window opens.
    if (c.onAir)
        fw::instance<Pad>()->InputButton[c.input]->click();
    // Kept for the cases without the output, where the buffer must not change.
    const int bufferBefore = Globals::CurrentBuffer;
    Prefs* prefs = openPrefs();
    fw::Canvas* well = c.input == logo ? prefs->Canvas2 : prefs->Canvas3;
    const std::string chosen = writePicture("chosen.png", newColour);
    std::vector<DialogSeen> dialogs;
    // Stands in for the open dialog: it records what it saw, then returns the chosen file, or
    // nullptr as a cancel.
    fw::testhooks::setOpenDialogHook([&](const fw::OpenDialog& dialog) -> fw::FolderItemPtr {
        // prefsHidden is true only when the window is open but hidden while the dialog is up.
        dialogs.push_back({fw::isOpen<Prefs>() && !fw::instance<Prefs>()->isVisible(), dialog.PromptText()});
        return c.choose ? fw::GetFolderItem(chosen) : nullptr;
    });
    const std::string& file = c.input == logo ? Globals::LogoFile : Globals::StillFile;
    const fw::PicturePtr& picture = c.input == logo ? Globals::LogoBkgnd : Globals::StillBkgnd;
    const std::string fileBefore = file;
    const QRgb colourBefore = c.input == logo ? logoColour : stillColour;

    ASSERT_TRUE(clickAt(well));
    // Waits until the dialog has been asked for and the window is shown again.
    ASSERT_TRUE(waitFor([&] { return !dialogs.empty() && prefs->isVisible(); }));

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].prefsHidden);
    EXPECT_EQ(dialogs[0].prompt, c.input == logo ? QStringLiteral("Select the Graphic file to be used for the Logo.")
                                                 : QStringLiteral("Select the Graphic file to be used for the Still."));
    // The stored path changes only when a file was chosen.
    EXPECT_EQ(file, c.choose ? chosen : fileBefore);
    const QRgb expected = c.choose ? newColour : colourBefore;
    EXPECT_TRUE(waitFor([&] { return centreOf(picture) == expected; }));
    // (80, 60) is the centre of a 160x120 well, the 4x3 size in use here.
    EXPECT_TRUE(waitFor([&] { return pixelOf(well, {80, 60}) == expected; }));
    for (PadWindow* pad : {static_cast<PadWindow*>(fw::instance<Pad>()), static_cast<PadWindow*>(fw::instance<BigPad>())}) {
        // Afterwards the input is released on both pads, and Freeze is down only when the picture
        // was on the output.
        EXPECT_FALSE(pad->InputButton[c.input]->Value());
        EXPECT_EQ(pad->InputButton[1]->Value(), c.onAir) << "Freeze";
    }
    if (c.onAir) {
        EXPECT_NE(Globals::CurrentBuffer, 0);
    } else {
        EXPECT_EQ(Globals::CurrentBuffer, bufferBefore);
    }
    // No message was shown along the way.
    EXPECT_TRUE(messages.isEmpty());
}

// Runs every click case under its own name.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsWellClickTest, testing::ValuesIn(wellClickCases), caseName<WellClickCase>);

class PrefsWellChooserTest : public SettingsTest, public testing::WithParamInterface<ChooserCase> {};

// The real dialog, answered as a person does, while the window is hidden.
TEST_P(PrefsWellChooserTest, AClickOpensTheChooserAndTheWellShowsWhatThePersonChose)
{
    const ChooserCase& c = GetParam();
    // An empty hook, so the real chooser opens.
    fw::testhooks::setOpenDialogHook({});
    ASSERT_NO_FATAL_FAILURE(startProgram());
    Prefs* prefs = openPrefs();
    fw::Canvas* well = c.input == logo ? prefs->Canvas2 : prefs->Canvas3;
    const std::string chosen = writePicture("chosen.png", newColour);
    const std::string& file = c.input == logo ? Globals::LogoFile : Globals::StillFile;
    const fw::PicturePtr& picture = c.input == logo ? Globals::LogoBkgnd : Globals::StillBkgnd;
    const std::string fileBefore = file;
    // Only a typed path with Return chooses the file; every other answer leaves the picture as it
    // was.
    const bool choose = c.answer == ChooserAnswer::TypedPathAndReturn;
    bool prefsHidden = false;
    // Records whether the window is hidden each time the watcher is called.
    ModalAnswerer watcher([&](QWidget*) { prefsHidden = !prefs->isVisible(); });

    // Answers the chooser with the case's answer, typing the new picture's path when the answer
    // needs one.
    const ChooserPerson person(c.answer, QString::fromStdString(chosen));
    ASSERT_TRUE(clickAt(well));
    // Waits until the person has answered and the window is shown again.
    ASSERT_TRUE(waitFor([&] { return person.seen().answered && prefs->isVisible(); }));

    EXPECT_TRUE(prefsHidden);
    EXPECT_EQ(person.seen().title, QStringLiteral("Select a Graphic File"));
    EXPECT_EQ(person.seen().prompt, c.input == logo
                                        ? QStringLiteral("Select the Graphic file to be used for the Logo.")
                                        : QStringLiteral("Select the Graphic file to be used for the Still."));
    EXPECT_EQ(file, choose ? chosen : fileBefore);
    const QRgb expected = choose ? newColour : c.input == logo ? logoColour : stillColour;
    EXPECT_TRUE(waitFor([&] { return centreOf(picture) == expected; }));
    EXPECT_TRUE(waitFor([&] { return pixelOf(well, {80, 60}) == expected; }));
    for (PadWindow* pad : {static_cast<PadWindow*>(fw::instance<Pad>()), static_cast<PadWindow*>(fw::instance<BigPad>())}) {
        EXPECT_FALSE(pad->InputButton[c.input]->Value());
        // The input was never on the output, so Freeze stays up and the output stays empty.
        EXPECT_FALSE(pad->InputButton[1]->Value()) << "Freeze";
    }
    EXPECT_EQ(Globals::CurrentBuffer, 0);
    EXPECT_TRUE(messages.isEmpty());
}

// Runs every chooser case under its own name.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsWellChooserTest, testing::ValuesIn(chooserCases), caseName<ChooserCase>);

// ---- Picture wells: drops -------------------------------------------------
// A drag between programs cannot be made from a test here, so the drag's
// enter and drop events are sent to the well as Qt delivers them.

bool dropOn(QWidget* well, const std::string& path)
{
    QMimeData data;
    // The path is percent-encoded with "/" left as it is, so spaces or other reserved characters
    // survive; fromEncoded then reads it as already encoded.
    data.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"))});
    const QPoint at = well->rect().center();
    // Enter and drop are delivered at once with sendEvent; the drop counts only when the well
    // accepts both.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(well, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(well, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// A picture file, a file that is not a picture, and a path with no file behind it.
enum class Dropped { Picture, NoPicture, Missing };

struct WellDropCase {
    const char* name;
    int input;
    Dropped file;
    bool accepted;
    // Whether the stored path becomes the dropped one.
    bool pathChanges;
    bool pictureChanges;
};

void PrintTo(const WellDropCase& c, std::ostream* os) { *os << c.name; }

// A file that is not a picture is still taken as the path, with one message and no new picture; a
// missing file is refused and nothing changes.
const WellDropCase wellDropCases[] = {
    {"PictureOnLogo", logo, Dropped::Picture, true, true, true},
    {"PictureOnStill", still, Dropped::Picture, true, true, true},
    {"NoPictureOnLogo", logo, Dropped::NoPicture, true, true, false},
    {"NoPictureOnStill", still, Dropped::NoPicture, true, true, false},
    {"MissingFileOnLogo", logo, Dropped::Missing, false, false, false},
};

class PrefsWellDropTest : public SettingsTest, public testing::WithParamInterface<WellDropCase> {};

TEST_P(PrefsWellDropTest, ReplacesThatPictureAndLeavesTheOutputAndThePadsAlone)
{
    const WellDropCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    Prefs* prefs = openPrefs();
    fw::Canvas* well = c.input == logo ? prefs->Canvas2 : prefs->Canvas3;
    std::string path;
    switch (c.file) {
    case Dropped::Picture:
        path = writePicture("dropped.png", newColour);
        break;
    case Dropped::NoPicture:
        path = writeFile("dropped.png", "not a picture\n");
        break;
    case Dropped::Missing:
        // A path in the test folder where nothing was written.
        path = pathOf("missing.png");
        break;
    }
    const std::string& file = c.input == logo ? Globals::LogoFile : Globals::StillFile;
    const fw::PicturePtr& picture = c.input == logo ? Globals::LogoBkgnd : Globals::StillBkgnd;
    // Copied, to show that a drop on one well leaves the other path alone.
    const std::string otherFile = c.input == logo ? Globals::StillFile : Globals::LogoFile;
    const std::string fileBefore = file;
    const QRgb colourBefore = c.input == logo ? logoColour : stillColour;

    EXPECT_EQ(dropOn(well, path), c.accepted);
    // The file is read on a worker: its picture or its message comes later.
    const bool failed = c.file == Dropped::NoPicture;
    // Waits for the worker's result: the expected message count, and the new colour only when the
    // picture should change.
    EXPECT_TRUE(waitFor([&] {
        return messages.size() == (failed ? 1 : 0) && (!c.pictureChanges || centreOf(picture) == newColour);
    }));

    EXPECT_EQ(file, c.pathChanges ? path : fileBefore);
    EXPECT_EQ(c.input == logo ? Globals::StillFile : Globals::LogoFile, otherFile);
    const QRgb expected = c.pictureChanges ? newColour : colourBefore;
    EXPECT_EQ(QColor(centreOf(picture)), QColor(expected));
    EXPECT_TRUE(waitFor([&] { return pixelOf(well, {80, 60}) == expected; }));
    // The exact message for a file that cannot be read as a picture, and none otherwise.
    EXPECT_EQ(messages, failed ? QStringList{"Sorry, I am unable to open this file."} : QStringList{});
    // A drop takes nothing onto the output and presses no input.
    EXPECT_EQ(Globals::CurrentBuffer, 0);
    EXPECT_FALSE(fw::instance<Pad>()->InputButton[c.input]->Value());
}

// Runs every drop case under its own name.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsWellDropTest, testing::ValuesIn(wellDropCases), caseName<WellDropCase>);

// ---- OK, closing, and the program kept running ----------------------------

class PrefsCloseTest : public SettingsTest, public testing::WithParamInterface<bool> {};

// OK, and a close the window manager asks for (the window has no close box),
// release both pads' Prefs buttons, store the names and close the window.
TEST_P(PrefsCloseTest, ReleasesBothPrefsButtonsStoresTheNamesAndCloses)
{
    // true closes through QWidget::close(), as the window manager would; false presses OK.
    const bool byWindowManager = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Opened from the large pad, yet the small pad's Prefs button is down too.
    fw::instance<BigPad>()->PrefsButton->click();
    QPointer<Prefs> prefs = fw::instance<Prefs>();
    ASSERT_TRUE(fw::instance<Pad>()->PrefsButton->Value());
    // Typed but not stored before the close.
    prefs->StillName->setText(QStringLiteral("Photo"));

    if (byWindowManager)
        prefs->QWidget::close();
    else
        prefs->PushButton1->click();

    // Already closed on return, while the deletion comes later.
    EXPECT_FALSE(fw::isOpen<Prefs>());
    EXPECT_TRUE(waitFor([&] { return prefs.isNull(); }));
    EXPECT_FALSE(fw::instance<Pad>()->PrefsButton->Value());
    EXPECT_FALSE(fw::instance<BigPad>()->PrefsButton->Value());
    // Either way of closing stores the name and clears NoQuit.
    EXPECT_EQ(Globals::StillButtonText, "Photo");
    EXPECT_FALSE(Globals::NoQuit);
}

// Names the two runs by the way of closing.
INSTANTIATE_TEST_SUITE_P(Ways, PrefsCloseTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "WindowManager" : "OK"; });

// Quitting (the desktop's quit, SIGTERM) while the window is open keeps the
// names typed so far.
TEST_F(SettingsTest, QuittingWithTheWindowOpenStoresTheTypedNames)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QPointer<Prefs> prefs = openPrefs();
    prefs->LogoName->setText(QStringLiteral("Brand"));

    // Calls App's own close handler directly, as the quit paths reach it.
    app.App::Event_Close();

    EXPECT_FALSE(fw::isOpen<Prefs>());
    EXPECT_EQ(Globals::LogoButtonText, "Brand");
    // Cleared and read back with OpenPrefs, so the name must come from the stored preferences, not
    // from memory.
    Globals::LogoButtonText.clear();
    app.OpenPrefs();
    EXPECT_EQ(Globals::LogoButtonText, "Brand") << "the file holds the typed name";
}

// The X server gone, the program ends without its windows: the names typed
// so far are saved all the same, and no window is touched.
TEST_F(SettingsTest, AnEndWithoutWindowsSavesTheTypedNames)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QPointer<Prefs> prefs = openPrefs();
    prefs->LogoName->setText(QStringLiteral("Brand"));

    // Saves the names without touching any window, so the window stays open and shown.
    app.App::closeWithoutWindows();

    EXPECT_TRUE(fw::isOpen<Prefs>());
    EXPECT_TRUE(prefs->isVisible());
    Globals::LogoButtonText.clear();
    app.OpenPrefs();
    EXPECT_EQ(Globals::LogoButtonText, "Brand") << "the file holds the typed name";
}

class PrefsNoQuitTest : public SettingsTest, public testing::WithParamInterface<bool> {};

// NoQuit is set exactly while the window is open: closing a pad then does
// not quit, and the window, shown in front of the small pad, stays.
TEST_P(PrefsNoQuitTest, ClosingAPadWhileTheWindowIsOpenDoesNotQuit)
{
    // true closes the large pad, false the small one.
    const bool closeLarge = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // NoQuit is clear before the window opens and set once it is open.
    EXPECT_FALSE(Globals::NoQuit);
    QPointer<Prefs> prefs = openPrefs();
    EXPECT_TRUE(Globals::NoQuit);
    // Guarded, so the wait below can see the pad's deletion.
    QPointer<PadWindow> pad = closeLarge ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();

    pad->Close();
    ASSERT_TRUE(waitFor([&] { return pad.isNull(); }));

    // No quit came from closing the pad, and the window stays shown.
    EXPECT_EQ(app.closes, 0);
    ASSERT_FALSE(prefs.isNull());
    EXPECT_TRUE(prefs->isVisible());
    EXPECT_TRUE(Globals::NoQuit);
    // OK clears NoQuit without quitting the program.
    prefs->PushButton1->click();
    EXPECT_FALSE(Globals::NoQuit);
    EXPECT_EQ(app.closes, 0);
}

// Names the two runs by the pad closed.
INSTANTIATE_TEST_SUITE_P(Pads, PrefsNoQuitTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "LargePad" : "SmallPad"; });

}  // namespace
