// The input buttons of both pads: a person's click puts its input on the
// output or returns the output to live and leaves both pads alike; a click
// with Control held freezes the output where needed and asks for the logo or
// the still picture; a picture file dropped on Logo or Still replaces that
// picture at once, but the output shows it only when its input is selected
// again. Under a window manager the pad steps below the chooser and the
// messages while they are open.

#include "InputFacts.h"
#include "PadsFixture.h"
#include "Quarters.h"

#include "../desktop/XWindowFacts.h"
#include "big_pictures/big_pictures.h"
#include "support/desktop_programs.h"
#include "support/xinput.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "FileTypes.h"
#include "Globals.h"
#include "OutputArea.h"
#include "PictureResources.h"
#include "framework/Dialogs.h"
#include "framework/Exceptions.h"
#include "framework/Screens.h"
#include "framework/SpecialFolder.h"
#include "framework/TestHooks.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"
#include "support/chooser.h"
#include "support/display.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace inputs;
constexpr int noInput = inputs::none;
const QRgb newColour = qRgb(0, 255, 0);
const QRgb blackColour = qRgb(0, 0, 0);

const char* const logoPrompt = "Select the Graphic file to be used for the Logo.";
const char* const stillPrompt = "Select the Graphic file to be used for the Still.";

// Where the audience looks: screen 1, or with one screen the output
// rectangle on the main screen.
QPoint outputCentre()
{
    return fw::ScreenCount() > 1 ? secondaryMonitorGeometry.center() : singleScreenOutputRect().center();
}

QRgb centreOf(const fw::PicturePtr& picture)
{
    if (!picture)
        return 0;
    return picture->image().pixel(picture->Width() / 2, picture->Height() / 2);
}

// Holds the Control key down through the X server, as a person does, and
// lets it go again whatever happens meanwhile.
class HeldControlKey {
public:
    HeldControlKey() : m_down(xdotool({"keydown", "ctrl"})) {}
    ~HeldControlKey()
    {
        if (m_down)
            xdotool({"keyup", "ctrl"});
    }
    HeldControlKey(const HeldControlKey&) = delete;
    HeldControlKey& operator=(const HeldControlKey&) = delete;
    bool isDown() const { return m_down; }

private:
    bool m_down;
};

// What the program had set up when it showed the open-file dialog, and what
// both pads and the output were doing at that moment.
struct DialogSeen {
    QString title;
    QString caption;
    QString prompt;
    std::string filter;
    std::string folder;
    int buffer;
    int downOnSmallPad;
    int downOnLargePad;
};

class InputButtonsTest : public PadsFixture {
protected:
    void SetUp() override
    {
        PadsFixture::SetUp();
        FileTypes::Initialize();
        ASSERT_TRUE(files.isValid());
        // The output windows reload the pictures from their files when they
        // paint, so each picture comes from a file.
        Globals::LogoFile = writePicture("logo.png", logoColour);
        Globals::LogoBkgnd = fw::GetFolderItem(Globals::LogoFile)->OpenAsPicture();
        Globals::StillFile = writePicture("still.png", stillColour);
        Globals::StillBkgnd = fw::GetFolderItem(Globals::StillFile)->OpenAsPicture();
        ASSERT_TRUE(Globals::LogoBkgnd && Globals::StillBkgnd);

        fw::testhooks::setOpenDialogHook([this](const fw::OpenDialog& dialog) -> fw::FolderItemPtr {
            const fw::FolderItemPtr folder = dialog.InitialDirectory();
            dialogs.push_back({dialog.Title(), dialog.ActionButtonCaption(), dialog.PromptText(), dialog.Filter(),
                               folder ? folder->AbsolutePath() : std::string(), Globals::CurrentBuffer,
                               downButton(*fw::instance<Pad>()), downButton(*fw::instance<BigPad>())});
            return dialogAnswer ? dialogAnswer() : nullptr;
        });
    }

    void TearDown() override
    {
        fw::testhooks::setOpenDialogHook({});
        PadsFixture::TearDown();
        // By bytes: QTemporaryDir cannot name a file whose name is not UTF-8.
        std::error_code ignored;
        std::filesystem::remove_all(files.path().toStdString(), ignored);
    }

    std::string pathOf(const std::string& name) const { return files.path().toStdString() + "/" + name; }

    // Writes a one-colour PNG under a name of any bytes and gives its path.
    std::string writePicture(const std::string& name, QRgb colour) const
    {
        return writeTestPicture(pathOf(name), colour, colour);
    }

    std::string writeFile(const std::string& name, const QByteArray& content) const
    {
        return writeTestFile(pathOf(name), content);
    }

    // Opens both pads and leaves the small or the large one on the screen,
    // the other hidden, as the size switch does; counts the presses that the
    // input buttons of both pads have handled.
    void showPad(bool large)
    {
        ASSERT_NO_FATAL_FAILURE(openBothPads());
        Pad* small = fw::instance<Pad>();
        BigPad* big = fw::instance<BigPad>();
        for (PadWindow* pad : {static_cast<PadWindow*>(small), static_cast<PadWindow*>(big)}) {
            for (InputButtonControl* button : pad->InputButton) {
                button->onAction = [this, bound = button->onAction] {
                    bound();
                    ++handledPresses;
                };
            }
        }
        if (large)
            small->BevelButton1->click();
        else
            big->Hide();
        shown = large ? static_cast<PadWindow*>(big) : small;
        ASSERT_TRUE(waitFor([&] {
            return shown->windowHandle() && shown->windowHandle()->isExposed() &&
                   !(large ? static_cast<PadWindow*>(small) : big)->isVisible();
        }));
    }

    // A person's click on an input button of the pad on the screen; returns
    // once the button's press has been handled.
    bool press(int index)
    {
        const int before = handledPresses;
        return clickAt(shown->InputButton[index]) && waitFor([&] { return handledPresses > before; });
    }

    bool pressWithControl(int index)
    {
        const HeldControlKey control;
        return control.isDown() && press(index);
    }

    // The button that is down on a pad: noInput when none is, -2 when more than one is.
    static int downButton(const PadWindow& pad)
    {
        int down = noInput;
        for (int i = 0; i < 4; ++i) {
            if (pad.InputButton[i]->Value())
                down = down == noInput ? i : -2;
        }
        return down;
    }

    // The light that is green on a pad while the others are grey: noInput when
    // all are grey, -2 for any other mix.
    static int selectedLight(const PadWindow& pad)
    {
        int selected = noInput;
        for (int i = 0; i < 4; ++i) {
            const QColor colour = pad.LED[i]->FillColor();
            if (colour == lightSelected && selected == noInput)
                selected = i;
            else if (colour != lightOff)
                return -2;
        }
        return selected;
    }

    // Both pads show `input` selected: its button alone down, its light alone green.
    static void expectBothPadsShow(int input)
    {
        for (const PadWindow* pad :
             {static_cast<const PadWindow*>(fw::instance<Pad>()), static_cast<const PadWindow*>(fw::instance<BigPad>())}) {
            const char* name = pad == fw::instance<Pad>() ? "small pad" : "large pad";
            EXPECT_EQ(downButton(*pad), input) << name;
            EXPECT_EQ(selectedLight(*pad), input) << name;
        }
    }

    // The output is at `buffer` (0 live) and, unless live, the secondary
    // screen and the picture of the window on show have `colour` at their centres.
    static void expectOutput(int buffer, QRgb colour)
    {
        EXPECT_EQ(Globals::CurrentBuffer, buffer);
        EXPECT_EQ(fw::instance<Buffer1>()->isVisible(), buffer != 0);
        EXPECT_EQ(fw::instance<Buffer2>()->isVisible(), buffer == 2);
        if (buffer == 0)
            return;
        EXPECT_EQ(QColor(centreOf(buffer == 1 ? Globals::Buffer1Image : Globals::Buffer2Image)), QColor(colour));
        EXPECT_TRUE(waitFor([&] { return screenPixel(outputCentre()) == colour; }))
            << "the output shows " << QColor(screenPixel(outputCentre())).name().toStdString();
    }

    static std::string graphicsFolder() { return fw::SpecialFolder::ApplicationFolder()->AbsolutePath() + "/graphics"; }

    QTemporaryDir files;
    std::vector<DialogSeen> dialogs;
    std::function<fw::FolderItemPtr()> dialogAnswer;
    PadWindow* shown = nullptr;
    int handledPresses = 0;
};

std::string padName(bool large) { return large ? "OnTheLargePad" : "OnTheSmallPad"; }

template <class Case>
std::string caseOnPadName(const testing::TestParamInfo<std::tuple<Case, bool>>& info)
{
    return std::string(std::get<0>(info.param).name) + padName(std::get<1>(info.param));
}

// ---- Presses ---------------------------------------------------------------

struct Step {
    int press;
    int selected;  // the input selected afterwards, noInput for live
    int buffer;
    QRgb shows;  // what the output shows, unless live
};

struct PressCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

const PressCase pressCases[] = {
    {"LogoThenFreezeThenFreezeAgain",
     {{logo, logo, 1, logoColour}, {freeze, freeze, 2, logoColour}, {freeze, noInput, 0, 0}}},
    {"StillThenBlackThenBlackAgain",
     {{still, still, 1, stillColour}, {black, black, 2, blackColour}, {black, noInput, 0, 0}}},
    {"LogoThenStillThenLogoThenLogoAgain",
     {{logo, logo, 1, logoColour},
      {still, still, 2, stillColour},
      {logo, logo, 1, logoColour},
      {logo, noInput, 0, 0}}},
};

class InputButtonPressTest : public InputButtonsTest,
                             public testing::WithParamInterface<std::tuple<PressCase, bool, bool>> {
protected:
    void TearDown() override
    {
        InputButtonsTest::TearDown();
        setSecondaryMonitor(true);
    }
};

// With one screen, Freeze takes the picture on show instead of a capture.
TEST_P(InputButtonPressTest, SelectsOrReturnsToLiveAndBothPadsAgree)
{
    const auto& [c, large, twoScreens] = GetParam();
    ASSERT_TRUE(setSecondaryMonitor(twoScreens));
    ASSERT_NO_FATAL_FAILURE(showPad(large));

    for (const Step& step : c.steps) {
        SCOPED_TRACE("after pressing " + std::to_string(step.press));
        ASSERT_TRUE(press(step.press));
        expectBothPadsShow(step.selected);
        expectOutput(step.buffer, step.shows);
    }
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(messages.empty());
}

std::string pressCaseName(const testing::TestParamInfo<std::tuple<PressCase, bool, bool>>& info)
{
    const auto& [c, large, twoScreens] = info.param;
    return std::string(c.name) + padName(large) + (twoScreens ? "TwoScreens" : "OneScreen");
}

INSTANTIATE_TEST_SUITE_P(Cases, InputButtonPressTest,
                         testing::Combine(testing::ValuesIn(pressCases), testing::Bool(), testing::Bool()), pressCaseName);

// A presenter cuts between the inputs again and again: each press shows its
// picture on screen 1, from live and from either output window, every time.
TEST_F(InputButtonsTest, EveryInputCutsToItsPictureTwentyTimes)
{
    const QRgb liveColour = qRgb(90, 90, 90);
    QuartersWindow live(allOf(liveColour), secondaryMonitorGeometry);
    ASSERT_TRUE(live.showOnScreen());
    ASSERT_NO_FATAL_FAILURE(showPad(false));
    const Step cycle[] = {{freeze, freeze, 1, liveColour},
                          {logo, logo, 2, logoColour},
                          {still, still, 1, stillColour},
                          {black, black, 2, blackColour},
                          {black, noInput, 0, 0}};

    for (int round = 0; round < 20; ++round) {
        for (const Step& step : cycle) {
            SCOPED_TRACE(testing::Message() << "round " << round + 1 << ", pressing " << step.press);
            ASSERT_TRUE(press(step.press));
            expectBothPadsShow(step.selected);
            expectOutput(step.buffer, step.shows);
            if (step.buffer == 0) {
                EXPECT_TRUE(waitFor([&] { return screenPixel(outputCentre()) == liveColour; }));
            }
        }
    }
}

// Freeze over each state of the output, again and again: screen 1 as it was
// at the click stays on show while the desktop beneath changes, in the window
// that was hidden or beneath.
TEST_F(InputButtonsTest, FreezeKeepsScreenOneAsItWasTwentyTimes)
{
    QuartersWindow live(allOf(qRgb(90, 90, 90)), secondaryMonitorGeometry);
    ASSERT_TRUE(live.showOnScreen());
    ASSERT_NO_FATAL_FAILURE(showPad(false));
    struct Start {
        const char* name;
        std::vector<int> presses;
        int frozenBuffer;
    };
    const Start starts[] = {{"live", {}, 1}, {"the logo on show", {logo}, 2}, {"logo and still stacked", {logo, still}, 1}};

    for (int round = 0; round < 20; ++round) {
        for (const Start& start : starts) {
            SCOPED_TRACE(testing::Message() << "round " << round + 1 << ", from " << start.name);
            const QRgb liveColour = qRgb(90, 60 + round * 8, 90);
            live.setQuarters(allOf(liveColour));
            ASSERT_TRUE(waitFor([&] { return screenPixel(outputCentre()) == liveColour; }));
            for (const int input : start.presses)
                ASSERT_TRUE(press(input));
            const QRgb frozen = start.presses.empty() ? liveColour
                                : start.presses.back() == logo ? logoColour
                                                               : stillColour;
            ASSERT_TRUE(waitFor([&] { return screenPixel(outputCentre()) == frozen; }));

            ASSERT_TRUE(press(freeze));
            live.setQuarters(allOf(qRgb(20, 20, 20)));

            expectBothPadsShow(freeze);
            expectOutput(start.frozenBuffer, frozen);
            ASSERT_TRUE(press(freeze));
            expectOutput(0, 0);
        }
    }
}

class InputButtonDoubleClickTest : public InputButtonsTest {};

// A person's quick double click is two presses, the second back to live;
// Qt reports the second as a double click, which must toggle all the same.
TEST_F(InputButtonDoubleClickTest, IsTwoPresses)
{
    ASSERT_NO_FATAL_FAILURE(showPad(false));
    const QPoint at = shown->InputButton[logo]->mapToGlobal(shown->InputButton[logo]->rect().center());

    ASSERT_TRUE(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", "2",
                         "--delay", "30", "1"}));

    ASSERT_TRUE(waitFor([&] { return handledPresses == 2; }));
    expectBothPadsShow(noInput);
    expectOutput(0, 0);
}

// ---- Presses with Control held ----------------------------------------------

struct ControlCase {
    const char* name;
    std::vector<int> before;  // ordinary presses first
    int press;                // then this one with Control held
    int selected;             // afterwards, noInput for live
    int buffer;
    QRgb shows;
    const char* prompt;  // the dialog's prompt; nullptr when no dialog opens
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

const ControlCase controlCases[] = {
    {"LogoWhileTheLogoShowsFreezesIt", {logo}, logo, freeze, 2, logoColour, logoPrompt},
    {"StillWhileTheStillShowsFreezesIt", {still}, still, freeze, 2, stillColour, stillPrompt},
    {"LogoWhileBlackShowsKeepsBlack", {black}, logo, black, 1, blackColour, logoPrompt},
    {"LogoWhileTheStillShowsKeepsTheStill", {still}, logo, still, 1, stillColour, logoPrompt},
    {"StillWhileLiveStaysLive", {}, still, noInput, 0, 0, stillPrompt},
    {"BlackWhileTheLogoShowsChangesNothing", {logo}, black, logo, 1, logoColour, nullptr},
    {"BlackWhileBlackShowsChangesNothing", {black}, black, black, 1, blackColour, nullptr},
    {"FreezeWhileLiveChangesNothing", {}, freeze, noInput, 0, 0, nullptr},
};

class InputButtonControlPressTest : public InputButtonsTest,
                                    public testing::WithParamInterface<std::tuple<ControlCase, bool>> {};

// The dialog is cancelled: what the press did before it opened stays.
TEST_P(InputButtonControlPressTest, FreezesWhereNeededThenAsksForThePicture)
{
    const auto& [c, large] = GetParam();
    ASSERT_NO_FATAL_FAILURE(showPad(large));
    for (int input : c.before)
        ASSERT_TRUE(press(input));
    const std::string logoFile = Globals::LogoFile;
    const std::string stillFile = Globals::StillFile;

    ASSERT_TRUE(pressWithControl(c.press));

    expectBothPadsShow(c.selected);
    expectOutput(c.buffer, c.shows);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Globals::LogoFile, logoFile);
    EXPECT_EQ(QColor(centreOf(Globals::LogoBkgnd)), QColor(logoColour));
    EXPECT_EQ(Globals::StillFile, stillFile);
    EXPECT_EQ(QColor(centreOf(Globals::StillBkgnd)), QColor(stillColour));
    if (!c.prompt) {
        EXPECT_TRUE(dialogs.empty());
        return;
    }
    ASSERT_EQ(dialogs.size(), 1u);
    const DialogSeen& seen = dialogs.front();
    EXPECT_EQ(seen.title, "Select a Graphic File");
    EXPECT_EQ(seen.caption, "Select");
    EXPECT_EQ(seen.prompt, c.prompt);
    EXPECT_EQ(seen.filter, "image/jpeg");
    EXPECT_EQ(seen.folder, graphicsFolder());
    // The output was frozen and the buttons set before the dialog opened.
    EXPECT_EQ(seen.buffer, c.buffer);
    EXPECT_EQ(seen.downOnSmallPad, c.selected);
    EXPECT_EQ(seen.downOnLargePad, c.selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputButtonControlPressTest,
                         testing::Combine(testing::ValuesIn(controlCases), testing::Bool()),
                         caseOnPadName<ControlCase>);

// ---- Choosing a picture in the dialog --------------------------------------

enum class Answer { Cancel, Picture, NoPicture, Failure };
enum class Result { Old, New, NoPreview };

struct ChooseCase {
    const char* name;
    int input;
    Answer answer;
    const char* message;  // nullptr: none
    bool pathChanges;
    Result picture;
};

void PrintTo(const ChooseCase& c, std::ostream* os) { *os << c.name; }

const ChooseCase chooseCases[] = {
    {"LogoCancelled", logo, Answer::Cancel, nullptr, false, Result::Old},
    {"LogoPicture", logo, Answer::Picture, nullptr, true, Result::New},
    {"LogoNoPicture", logo, Answer::NoPicture, "Invalid LOGO graphic file!", true, Result::NoPreview},
    {"LogoFailure", logo, Answer::Failure, "Not able to open that graphic file.", false, Result::NoPreview},
    {"StillCancelled", still, Answer::Cancel, nullptr, false, Result::Old},
    {"StillPicture", still, Answer::Picture, nullptr, true, Result::New},
    {"StillNoPicture", still, Answer::NoPicture, "Invalid graphic file!", true, Result::NoPreview},
    {"StillFailure", still, Answer::Failure, "Not able to open that graphic file.", false, Result::NoPreview},
};

class PictureChoiceTest : public InputButtonsTest, public testing::WithParamInterface<ChooseCase> {};

// From live, so the freeze step runs first and must survive whatever the
// dialog gives.
TEST_P(PictureChoiceTest, StoresWhatTheDialogGives)
{
    const ChooseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(showPad(false));
    std::string& file = c.input == logo ? Globals::LogoFile : Globals::StillFile;
    fw::PicturePtr& picture = c.input == logo ? Globals::LogoBkgnd : Globals::StillBkgnd;
    const std::string oldFile = file;
    const QRgb oldColour = c.input == logo ? logoColour : stillColour;
    const std::string chosen = c.answer == Answer::NoPicture ? writeFile("notes.png", "not a picture\n")
                                                             : writePicture("chosen.png", newColour);
    dialogAnswer = [&]() -> fw::FolderItemPtr {
        if (c.answer == Answer::Failure)
            throw fw::NilObjectException("the dialog failed");
        return c.answer == Answer::Cancel ? nullptr : fw::GetFolderItem(chosen);
    };

    Pad* small = fw::instance<Pad>();
    c.input == logo ? small->AssignLogo() : small->AssignStill();
    // The chosen file is read on a worker: its picture or its message comes later.
    EXPECT_TRUE(waitFor([&] {
        return messages.size() == (c.message ? 1u : 0u) && (c.picture != Result::New || centreOf(picture) == newColour);
    }));

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(messages, c.message ? std::vector<QString>{c.message} : std::vector<QString>{});
    EXPECT_EQ(file, c.pathChanges ? chosen : oldFile);
    switch (c.picture) {
    case Result::Old:
        EXPECT_EQ(QColor(centreOf(picture)), QColor(oldColour));
        break;
    case Result::New:
        EXPECT_EQ(QColor(centreOf(picture)), QColor(newColour));
        break;
    case Result::NoPreview:
        EXPECT_EQ(picture, NoPreview());
        break;
    }
    expectBothPadsShow(freeze);
    EXPECT_EQ(Globals::CurrentBuffer, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureChoiceTest, testing::ValuesIn(chooseCases), caseName<ChooseCase>);

// ---- The real dialog, as a person answers it --------------------------------

class RealChooserTest : public InputButtonsTest,
                        public testing::WithParamInterface<std::tuple<ChooserCase, bool>> {};

// With the picture on the output: the press freezes it, then the dialog
// opens in the program's graphics folder.
TEST_P(RealChooserTest, AControlPressOpensTheChooserAndTakesWhatThePersonChooses)
{
    const auto& [c, large] = GetParam();
    fw::testhooks::setOpenDialogHook({});
    ASSERT_NO_FATAL_FAILURE(showPad(large));
    ASSERT_TRUE(press(c.input));
    const std::string chosen = writePicture("chosen.png", newColour);
    std::string& file = c.input == logo ? Globals::LogoFile : Globals::StillFile;
    const fw::PicturePtr& picture = c.input == logo ? Globals::LogoBkgnd : Globals::StillBkgnd;
    const std::string oldFile = file;
    const bool choose = c.answer == ChooserAnswer::TypedPathAndReturn;

    const ChooserPerson person(c.answer, QString::fromStdString(chosen));
    ASSERT_TRUE(pressWithControl(c.input));

    const ChooserSeen& seen = person.seen();
    ASSERT_TRUE(seen.answered);
    EXPECT_EQ(seen.title, QStringLiteral("Select a Graphic File"));
    EXPECT_EQ(seen.prompt, QString::fromLatin1(c.input == logo ? logoPrompt : stillPrompt));
    EXPECT_EQ(seen.acceptCaption, QStringLiteral("Select"));
    EXPECT_EQ(seen.folder.toStdString(), graphicsFolder());
    EXPECT_EQ(file, choose ? chosen : oldFile);
    EXPECT_TRUE(waitFor([&] { return centreOf(picture) == (choose ? newColour : c.input == logo ? logoColour : stillColour); }));
    EXPECT_TRUE(messages.empty());
    expectBothPadsShow(freeze);
    expectOutput(2, c.input == logo ? logoColour : stillColour);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealChooserTest,
                         testing::Combine(testing::ValuesIn(chooserCases), testing::Bool()),
                         caseOnPadName<ChooserCase>);

// ---- The pads give way to the program's dialogs ------------------------------

// Under a window manager the chooser and the messages are managed windows,
// which the floating pads would cover. While one is open, the pad steps
// below it; the output windows stay where they are.
class PadBelowDialogTest : public InputButtonsTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InputButtonsTest::SetUp());
        fw::testhooks::setOpenDialogHook({});
        ASSERT_TRUE(windowManager.start());
        // The still on show, which the Control-press on Logo keeps.
        ASSERT_NO_FATAL_FAILURE(showPad(false));
        ASSERT_TRUE(press(still));
        ASSERT_NO_FATAL_FAILURE(expectOutput(1, stillColour));
        // Dialogs open about the middle of the screen under the mouse, the
        // message a little above it: the pad's Black button goes there.
        overlap = primaryMonitorGeometry.center() - QPoint(0, 40);
        const fw::BevelButton* button = shown->InputButton[black];
        shown->move(overlap - button->mapTo(shown, button->rect().center()));
        ASSERT_TRUE(waitFor([&] { return shown->geometry().contains(overlap) && padPixel() == screenPixel(overlap); }));
        padShows = screenPixel(overlap);
    }

    void TearDown() override
    {
        InputButtonsTest::TearDown();
        windowManager.stop();
    }

    // What the pad itself draws at the overlap.
    QRgb padPixel() const { return shown->grab().toImage().pixel(shown->mapFromGlobal(overlap)); }

    // With `dialog` on the screen and active: the screen shows the dialog,
    // not the pad, at the overlap; the audience still sees the still.
    void expectDialogAbovePad(QWidget& dialog) const
    {
        ASSERT_TRUE(waitFor([&] {
            return dialog.windowHandle() && dialog.windowHandle()->isExposed() && dialog.isActiveWindow();
        })) << "the dialog came on the screen with the focus";
        ASSERT_TRUE(dialog.geometry().contains(overlap)) << "the dialog opened over the pad";
        const QRgb dialogShows = dialog.grab().toImage().pixel(dialog.mapFromGlobal(overlap));
        ASSERT_NE(dialogShows, padShows);
        EXPECT_TRUE(waitFor([&] { return screenPixel(overlap) == dialogShows; }))
            << "the screen shows " << QColor(screenPixel(overlap)).name().toStdString();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(screenPixel(outputCentre()), stillColour) << "the output windows stay on top";
    }

    // The pad is on top again and never took the focus.
    void expectPadBackOnTop() const
    {
        EXPECT_TRUE(waitFor([&] { return screenPixel(overlap) == padShows; }))
            << "the screen shows " << QColor(screenPixel(overlap)).name().toStdString();
        const std::vector<xcb_window_t> active = XWindowFacts::rootWindows("_NET_ACTIVE_WINDOW");
        EXPECT_TRUE(active.empty() || active.front() != XWindowFacts(*shown).id());
        EXPECT_FALSE(shown->isActiveWindow());
        EXPECT_EQ(screenPixel(outputCentre()), stillColour);
    }

    RunningWindowManager windowManager;
    QPoint overlap;
    QRgb padShows = 0;
};

class ChooserAbovePadTest : public PadBelowDialogTest, public testing::WithParamInterface<bool> {};

// With and without a compositing manager, which draws the stacking itself.
TEST_P(ChooserAbovePadTest, TheChooserShowsAboveThePadUntilItCloses)
{
    RunningCompositor compositor;
    if (GetParam()) {
        ASSERT_TRUE(compositor.start());
    }
    bool answered = false;
    const ModalAnswerer person([&](QWidget* dialog) {
        expectDialogAbovePad(*dialog);
        answered = xdotool({"keyup", "ctrl"}) && xdotool({"key", "Escape"});
        if (!answered)
            dialog->close();
    });
    ASSERT_TRUE(pressWithControl(logo));

    EXPECT_TRUE(answered);
    expectPadBackOnTop();
    expectOutput(1, stillColour);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ChooserAbovePadTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& composited) {
                             return composited.param ? "Composited" : "Plain";
                         });

// The chooser gives a file that is no picture; the message that follows
// shows above the pad too.
TEST_F(PadBelowDialogTest, TheMessageAfterTheChooserShowsAboveThePad)
{
    fw::testhooks::setMsgBoxHook({});
    const std::string notAPicture = writeFile("notes.png", "no picture");
    bool messageSeen = false;
    std::optional<ModalAnswerer> reader;
    const ModalAnswerer person([&](QWidget* chooser) {
        if (!waitFor([&] { return chooser->isActiveWindow(); }) || !xdotool({"keyup", "ctrl"}) ||
            !typeText(QString::fromStdString(notAPicture)) || !xdotool({"key", "Return"}) ||
            !waitFor([&] { return !chooser->isVisible(); })) {
            ADD_FAILURE() << "the chooser took no file";
            chooser->close();
            return;
        }
        // The message opens once the chooser's own event loop has ended.
        reader.emplace([&](QWidget* message) {
            const auto* box = qobject_cast<QMessageBox*>(message);
            messageSeen = box && box->text() == QStringLiteral("Invalid LOGO graphic file!");
            expectDialogAbovePad(*message);
            if (!xdotool({"key", "Return"}))
                message->close();
        });
    });
    ASSERT_TRUE(pressWithControl(logo));

    EXPECT_TRUE(waitFor([&] { return messageSeen && !QApplication::activeModalWidget(); }));
    expectPadBackOnTop();
}

// ---- Files dropped on the buttons --------------------------------------------
// A drag between programs cannot be made from a test here, so the drag's
// enter and drop events are sent to the button as Qt delivers them.

struct DropOutcome {
    bool entered;
    bool dropped;
};

DropOutcome dropOn(QWidget* button, const QUrl& url)
{
    QMimeData data;
    data.setUrls({url});
    const QPoint at = button->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}

// A local file URL for a path of any bytes, percent-encoded as file managers send it.
QUrl fileUrl(const std::string& path)
{
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

enum class DroppedFile { Picture, NoPicture, Missing, PictureWithNonUtf8Name };

struct DropCase {
    const char* name;
    int button;
    DroppedFile file;
    bool accepted;
    const char* message;  // nullptr: none
    bool pathChanges;     // of the button's input, Logo or Still
    bool pictureChanges;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

const DropCase dropCases[] = {
    {"PictureOnLogo", logo, DroppedFile::Picture, true, nullptr, true, true},
    {"PictureOnStill", still, DroppedFile::Picture, true, nullptr, true, true},
    {"NoPictureOnLogo", logo, DroppedFile::NoPicture, true, "Sorry, I am unable to open this file.", true, false},
    {"NoPictureOnStill", still, DroppedFile::NoPicture, true, "Sorry, I am unable to open this file.", true, false},
    {"MissingFileOnLogo", logo, DroppedFile::Missing, false, nullptr, false, false},
    {"NonUtf8NameOnLogo", logo, DroppedFile::PictureWithNonUtf8Name, true, nullptr, true, true},
    {"PictureOnBlack", black, DroppedFile::Picture, true, nullptr, false, false},
    {"PictureOnFreeze", freeze, DroppedFile::Picture, true, nullptr, false, false},
};

class InputButtonDropTest : public InputButtonsTest, public testing::WithParamInterface<std::tuple<DropCase, bool>> {};

TEST_P(InputButtonDropTest, ReplacesThePictureOfLogoOrStillOnly)
{
    const auto& [c, large] = GetParam();
    ASSERT_NO_FATAL_FAILURE(openBothPads());
    std::string path;
    switch (c.file) {
    case DroppedFile::Picture:
        path = writePicture("dropped.png", newColour);
        break;
    case DroppedFile::NoPicture:
        path = writeFile("dropped.png", "not a picture\n");
        break;
    case DroppedFile::Missing:
        path = pathOf("missing.png");
        break;
    case DroppedFile::PictureWithNonUtf8Name:
        path = writePicture("dropped-\xff\xfe.png", newColour);
        break;
    }
    const std::string oldFiles[2] = {Globals::LogoFile, Globals::StillFile};
    const QRgb oldColours[2] = {logoColour, stillColour};
    PadWindow* pad = large ? static_cast<PadWindow*>(fw::instance<BigPad>()) : fw::instance<Pad>();

    const DropOutcome outcome = dropOn(pad->InputButton[c.button], fileUrl(path));
    // The file is read on a worker: its picture or its message comes later.
    const fw::PicturePtr& dropTarget = c.button == logo ? Globals::LogoBkgnd : Globals::StillBkgnd;
    EXPECT_TRUE(waitFor([&] {
        return messages.size() == (c.message ? 1u : 0u) && (!c.pictureChanges || centreOf(dropTarget) == newColour);
    }));

    EXPECT_EQ(outcome.entered, c.accepted);
    EXPECT_EQ(outcome.dropped, c.accepted);
    EXPECT_EQ(messages, c.message ? std::vector<QString>{c.message} : std::vector<QString>{});
    const std::string* paths[2] = {&Globals::LogoFile, &Globals::StillFile};
    const fw::PicturePtr* pictures[2] = {&Globals::LogoBkgnd, &Globals::StillBkgnd};
    for (int input : {logo, still}) {
        SCOPED_TRACE(input == logo ? "logo" : "still");
        const int i = input - logo;
        const bool target = input == c.button;
        EXPECT_EQ(*paths[i], target && c.pathChanges ? path : oldFiles[i]);
        EXPECT_EQ(QColor(centreOf(*pictures[i])), QColor(target && c.pictureChanges ? newColour : oldColours[i]));
    }
    expectBothPadsShow(noInput);
    EXPECT_EQ(Globals::CurrentBuffer, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputButtonDropTest, testing::Combine(testing::ValuesIn(dropCases), testing::Bool()),
                         caseOnPadName<DropCase>);

class DropWhileOnShowTest : public InputButtonsTest, public testing::WithParamInterface<int> {};

TEST_P(DropWhileOnShowTest, TheOutputKeepsTheOldPictureUntilTheInputIsSelectedAgain)
{
    const int input = GetParam();
    const QRgb oldColour = input == logo ? logoColour : stillColour;
    ASSERT_NO_FATAL_FAILURE(showPad(false));
    ASSERT_TRUE(press(input));
    expectOutput(1, oldColour);
    const std::string path = writePicture("dropped.png", newColour);

    const DropOutcome outcome = dropOn(shown->InputButton[input], fileUrl(path));
    ASSERT_TRUE(waitFor(
        [&] { return centreOf(input == logo ? Globals::LogoBkgnd : Globals::StillBkgnd) == newColour; }));

    ASSERT_TRUE(outcome.dropped);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(input == logo ? Globals::LogoFile : Globals::StillFile, path);
    EXPECT_EQ(QColor(centreOf(input == logo ? Globals::LogoBkgnd : Globals::StillBkgnd)), QColor(newColour));
    fw::instance<Buffer1>()->repaint();
    expectBothPadsShow(input);
    expectOutput(1, oldColour);

    ASSERT_TRUE(press(input));
    ASSERT_TRUE(press(input));
    expectBothPadsShow(input);
    expectOutput(1, newColour);
}

// A path the preferences file cannot hold whole is told at once, before the
// picture comes in; the picture is shown until the program quits.
TEST_F(InputButtonsTest, ADropWhosePathIsTooLongToRememberIsToldAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(openBothPads());
    const std::string folder = std::string(120, 'f') + "/" + std::string(120, 'g');
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(pathOf(folder))));
    const std::string path = writePicture(folder + "/dropped.png", newColour);
    ASSERT_GT(path.size(), 255u);

    ASSERT_TRUE(dropOn(fw::instance<Pad>()->InputButton[logo], fileUrl(path)).dropped);

    ASSERT_EQ(messages.size(), 1u) << "told during the drop";
    EXPECT_TRUE(messages[0].contains(QStringLiteral("cannot remember"))) << messages[0].toStdString();
    EXPECT_EQ(Globals::LogoFile, path);
    EXPECT_TRUE(waitFor([] { return centreOf(Globals::LogoBkgnd) == newColour; }));
}

class HugePhotoDropTest : public InputButtonsTest, public testing::WithParamInterface<QSize> {};

// A phone's photo dropped on Logo and on Still shows on screen 1 when its
// input is pressed.
TEST_P(HugePhotoDropTest, ShowsOnScreenOneWhenItsInputIsPressed)
{
    ASSERT_NO_FATAL_FAILURE(showPad(false));
    const std::string photo = pathOf("photo.jpg");
    ASSERT_TRUE(testpictures::writeSolidJpeg(photo, GetParam(), qRgb(40, 160, 60)));
    const auto showsPhoto = [] {
        const QColor onScreen(screenPixel(outputCentre()));
        return std::abs(onScreen.red() - 40) < 16 && std::abs(onScreen.green() - 160) < 16
            && std::abs(onScreen.blue() - 60) < 16;
    };
    for (int input : {logo, still}) {
        SCOPED_TRACE(input == logo ? "logo" : "still");
        ASSERT_TRUE(dropOn(shown->InputButton[input], fileUrl(photo)).dropped);
        const fw::PicturePtr& picture = input == logo ? Globals::LogoBkgnd : Globals::StillBkgnd;
        ASSERT_TRUE(waitFor([&] { return picture && picture->image().size() == secondaryMonitorGeometry.size(); }));

        ASSERT_TRUE(press(input));
        EXPECT_TRUE(waitFor(showsPhoto));
        ASSERT_TRUE(press(input));
    }
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, HugePhotoDropTest, testing::Values(QSize(12000, 9000), QSize(16320, 12240)),
                         [](const testing::TestParamInfo<QSize>& size) {
                             return std::to_string(size.param.width()) + "x" + std::to_string(size.param.height());
                         });

std::string inputName(const testing::TestParamInfo<int>& input) { return input.param == logo ? "Logo" : "Still"; }

INSTANTIATE_TEST_SUITE_P(Cases, DropWhileOnShowTest, testing::Values(logo, still), inputName);

// ---- A press while the output fades ----------------------------------------

class PressDuringFadeTest : public InputButtonsTest {};

// Returning to live waits for the fade-out while the pad takes no input; a
// click made meanwhile must still be handled once the fade is done.
TEST_F(PressDuringFadeTest, AClickDuringTheFadeOutIsHandledAfterIt)
{
    RunningCompositor compositor;
    ASSERT_TRUE(compositor.start());
    Globals::TransitionType = 3;
    ASSERT_NO_FATAL_FAILURE(showPad(false));
    ASSERT_TRUE(press(logo));
    ASSERT_TRUE(waitFor([] { return screenPixel(outputCentre()) == logoColour; }));

    Buffer1* lower = fw::instance<Buffer1>();
    bool clickedWhileFading = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!lower->isVisible() || lower->windowOpacity() >= 1.0)
            return;
        watch.stop();
        clickedWhileFading = clickAt(shown->InputButton[still]);
    });
    watch.start(5);
    const int before = handledPresses;
    ASSERT_TRUE(press(logo));

    ASSERT_TRUE(waitFor([&] { return handledPresses == before + 2; }));
    EXPECT_TRUE(clickedWhileFading);
    expectBothPadsShow(still);
    expectOutput(1, stillColour);
}

}  // namespace
