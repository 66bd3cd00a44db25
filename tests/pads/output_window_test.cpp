// The output windows: sized to screen 1 (or the single-screen rectangle)
// when they open, painting their picture over the whole output, Buffer2
// above Buffer1, shown and hidden through Globals::SetBuffer, and reloading
// the logo and still pictures from their files when painted.

#include "PadsFixture.h"
#include "Quarters.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "PictureResources.h"
#include "desktop/WindowBackground.h"
#include "framework/controls/Canvas.h"
#include "support/display.h"

#include <QFile>
#include <QWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

struct OpenCase {
    const char* name;
    bool secondaryOn;
    bool hdMode;
    QSize expected;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OutputWindowOpenTest : public PadsFixture, public testing::WithParamInterface<OpenCase> {
protected:
    void TearDown() override
    {
        PadsFixture::TearDown();
        setSecondaryMonitor(true);
    }
};

TEST_P(OutputWindowOpenTest, TakesTheOutputSizeWhenItOpens)
{
    const OpenCase& c = GetParam();
    ASSERT_TRUE(setSecondaryMonitor(c.secondaryOn));
    Globals::HDmode = c.hdMode;

    Buffer1* lower = fw::instance<Buffer1>();
    Buffer2* upper = fw::instance<Buffer2>();

    EXPECT_EQ(lower->size(), c.expected);
    EXPECT_EQ(upper->size(), c.expected);
    EXPECT_EQ(lower->Canvas1->size(), c.expected);
    EXPECT_EQ(upper->canvas1->size(), c.expected);
    EXPECT_TRUE(lower->isVisible());
    EXPECT_EQ(lower->Title(), "Buffer 1");
    EXPECT_EQ(upper->Title(), "Buffer 2");
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputWindowOpenTest,
                         testing::Values(OpenCase{"TwoScreens", true, false, {1920, 1080}},
                                         OpenCase{"TwoScreensWide", true, true, {1920, 1080}},
                                         OpenCase{"OneScreen", false, false, {320, 240}},
                                         OpenCase{"OneScreenWide", false, true, {427, 240}}),
                         caseName<OpenCase>);

class OutputWindowTest : public PadsFixture {
protected:
    // Both output windows over screen 1, hidden, as a pad leaves them.
    void placeOverScreenOne()
    {
        for (fw::Window* window : {static_cast<fw::Window*>(fw::instance<Buffer1>()),
                                   static_cast<fw::Window*>(fw::instance<Buffer2>())}) {
            window->setLeft(secondaryMonitorGeometry.left());
            window->setTop(secondaryMonitorGeometry.top());
            window->Hide();
        }
    }

    static bool screenOneShows(const QRgb (&quadrants)[4])
    {
        const QRect s = secondaryMonitorGeometry;
        const QPoint corners[4] = {s.topLeft(), s.topRight(), s.bottomLeft(), s.bottomRight()};
        for (int i = 0; i < 4; ++i)
            if (screenPixel(corners[i]) != quadrants[i])
                return false;
        return true;
    }
};

// A 2x2 picture: each pixel must fill its own quarter of the screen, right
// to the screen's edges.
TEST_F(OutputWindowTest, PaintsItsPictureStretchedOverTheWholeSecondaryScreen)
{
    placeOverScreenOne();
    fw::PicturePtr quarters = fw::Picture::create(2, 2);
    quarters->image().setPixel(0, 0, qRgb(255, 0, 0));
    quarters->image().setPixel(1, 0, qRgb(0, 255, 0));
    quarters->image().setPixel(0, 1, qRgb(0, 0, 255));
    quarters->image().setPixel(1, 1, qRgb(255, 255, 255));
    Globals::Buffer1Image = quarters;

    Globals::SetBuffer(1, true, 0);

    const QRgb expected[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    EXPECT_TRUE(waitFor([&] { return screenOneShows(expected); }));
}

TEST_F(OutputWindowTest, AnEmptyPicturePaintsBlack)
{
    placeOverScreenOne();
    Globals::Buffer1Image = solidPicture(Qt::red);
    Globals::Buffer2Image = nullptr;
    Globals::SetBuffer(1, true, 0);
    const QRgb red[4] = {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0)};
    ASSERT_TRUE(waitFor([&] { return screenOneShows(red); }));

    Globals::SetBuffer(2, true, 0);

    const QRgb black[4] = {qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)};
    EXPECT_TRUE(waitFor([&] { return screenOneShows(black); }));
}

TEST_F(OutputWindowTest, Buffer2CoversBuffer1AndUncoversItWhenHidden)
{
    placeOverScreenOne();
    Globals::Buffer1Image = solidPicture(Qt::red);
    Globals::Buffer2Image = solidPicture(Qt::blue);
    const QRgb red[4] = {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0)};
    const QRgb blue[4] = {qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(0, 0, 255)};

    Globals::SetBuffer(1, true, 0);
    ASSERT_TRUE(waitFor([&] { return screenOneShows(red); }));
    Globals::SetBuffer(2, true, 0);
    EXPECT_TRUE(waitFor([&] { return screenOneShows(blue); }));
    Globals::SetBuffer(2, false, 0);
    EXPECT_TRUE(waitFor([&] { return screenOneShows(red); }));
    Globals::SetBuffer(1, false, 0);
    EXPECT_FALSE(fw::instance<Buffer1>()->isVisible());
}

TEST_F(OutputWindowTest, SetBufferRefusesABufferItDoesNotKnow)
{
    placeOverScreenOne();
    struct Case {
        int buffer;
        bool show;
        bool refused;
    };
    for (const Case& c : {Case{0, true, true}, Case{3, true, true}, Case{-1, false, true}, Case{3, false, true},
                          Case{0, false, false}}) {
        SCOPED_TRACE(testing::Message() << "buffer " << c.buffer << (c.show ? " show" : " hide"));
        messages.clear();

        Globals::SetBuffer(c.buffer, c.show, 0);

        EXPECT_EQ(messages, c.refused ? std::vector<QString>{"Invalid Buffer Selection!"} : std::vector<QString>{});
        EXPECT_FALSE(fw::instance<Buffer1>()->isVisible());
        EXPECT_FALSE(fw::instance<Buffer2>()->isVisible());
    }
}

// A cut to a picture shown before shows it the moment the window system shows
// the window, before the program gets to paint: here it never returns to its
// event loop before the screen is read.
struct AtOnceCase {
    const char* name;
    bool uncovered;  // Buffer1 uncovered by hiding Buffer2, else Buffer1 shown
    bool oneColour;
};

void PrintTo(const AtOnceCase& c, std::ostream* os) { *os << c.name; }

class OutputWindowAtOnceTest : public OutputWindowTest, public testing::WithParamInterface<AtOnceCase> {
protected:
    // A live desktop of another colour under the windows, then the switch
    // to the picture twenty times, from another picture; the first cut
    // shows it once the program has painted, every later one at once.
    void expectEachCutShowsAtOnce(const QRect& output)
    {
        const AtOnceCase& c = GetParam();
        QuartersWindow live(allOf(qRgb(90, 90, 90)), output);
        ASSERT_TRUE(live.showOnScreen());
        const Quarters redQuarters = allOf(qRgb(255, 0, 0));
        const Quarters shown = c.oneColour ? allOf(qRgb(0, 200, 0))
                                           : Quarters{qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255),
                                                      qRgb(255, 255, 255)};
        const fw::PicturePtr red = quartersPicture(redQuarters);
        const fw::PicturePtr picture = quartersPicture(shown);
        Buffer1* lower = fw::instance<Buffer1>();
        Buffer2* upper = fw::instance<Buffer2>();
        for (int cut = 0; cut < 20; ++cut) {
            SCOPED_TRACE(testing::Message() << "cut " << cut + 1);
            Globals::Buffer1Image = red;
            Globals::Buffer2Image = red;
            lower->refreshPicture();
            upper->refreshPicture();
            Globals::SetBuffer(1, c.uncovered, 0);
            Globals::SetBuffer(2, c.uncovered, 0);
            ASSERT_TRUE(waitFor([&] { return screenShows(output, c.uncovered ? redQuarters : allOf(qRgb(90, 90, 90))); }));

            Globals::Buffer1Image = picture;
            lower->refreshPicture();
            Globals::SetBuffer(c.uncovered ? 2 : 1, !c.uncovered, 0);

            if (cut == 0) {
                ASSERT_TRUE(waitFor([&] { return screenShows(output, shown); }));
            } else {
                ASSERT_TRUE(screenShows(output, shown));
            }
        }
    }
};

TEST_P(OutputWindowAtOnceTest, ACutShowsThePictureBeforeTheProgramPaints)
{
    placeOverScreenOne();
    expectEachCutShowsAtOnce(secondaryMonitorGeometry);
}

// Screen 1 changes its size: the next cut shows the picture over the whole
// of the new size at once, not the picture kept at the old one.
TEST_P(OutputWindowAtOnceTest, ACutAfterScreenOneChangesShowsThePictureAtTheNewSize)
{
    placeOverScreenOne();
    ASSERT_TRUE(setMonitorLayout({{1280, 800}, {1280, 800}}));
    ASSERT_TRUE(waitFor([] { return fw::instance<Buffer1>()->size() == QSize(1280, 800); }));
    expectEachCutShowsAtOnce(QRect(secondaryMonitorGeometry.topLeft(), QSize(1280, 800)));
    EXPECT_TRUE(setSecondaryMonitor(true));
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputWindowAtOnceTest,
                         testing::Values(AtOnceCase{"Shown", false, false}, AtOnceCase{"Uncovered", true, false},
                                         AtOnceCase{"ShownOneColour", false, true},
                                         AtOnceCase{"UncoveredOneColour", true, true}),
                         caseName<AtOnceCase>);

// Freeze made by the window system: screen 1 is copied into the window's
// background, so the window shows that still the moment it is shown or
// uncovered, though the desktop beneath has changed since and the program
// has not painted (it never returns to its event loop before the screen is
// read). The still then comes to the program as the picture the window
// paints, and the window system holds it.
class OutputWindowFreezeTest : public OutputWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(OutputWindowFreezeTest, ShowsTheStillOfScreenOneBeforeTheProgramPaints)
{
    const bool uncovered = GetParam();
    placeOverScreenOne();
    const QRect output = secondaryMonitorGeometry;
    const Quarters liveQuarters[2] = {{qRgb(220, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 220), qRgb(230, 200, 40)},
                                      {qRgb(40, 200, 200), qRgb(200, 40, 200), qRgb(120, 120, 40), qRgb(250, 250, 250)}};
    const Quarters shownQuarters{qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(255, 255, 255)};
    QuartersWindow live(liveQuarters[0], output);
    ASSERT_TRUE(live.showOnScreen());
    Buffer1* lower = fw::instance<Buffer1>();
    Buffer2* upper = fw::instance<Buffer2>();
    const fw::PicturePtr red = quartersPicture(allOf(qRgb(255, 0, 0)));
    const fw::PicturePtr shown = quartersPicture(shownQuarters);

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round + 1);
        // Each round's desktop changes into the next round's.
        const Quarters& before = liveQuarters[round % 2];
        const Quarters& after = liveQuarters[(round + 1) % 2];
        // Uncovered: Buffer1 holds another picture beneath Buffer2, and the
        // still is of Buffer2's picture.
        Globals::Buffer1Image = red;
        Globals::Buffer2Image = shown;
        lower->refreshPicture();
        upper->refreshPicture();
        Globals::SetBuffer(1, uncovered, 0);
        Globals::SetBuffer(2, uncovered, 0);
        const Quarters& frozen = uncovered ? shownQuarters : before;
        ASSERT_TRUE(waitFor([&] { return screenShows(output, frozen); }));

        ASSERT_TRUE(lower->freeze(output));
        live.setQuarters(after);
        if (!uncovered) {
            ASSERT_TRUE(waitFor([&] { return screenShows(output, after); }));
        }
        Globals::SetBuffer(uncovered ? 2 : 1, !uncovered, 0);

        EXPECT_TRUE(screenShows(output, frozen));
        const fw::PicturePtr still = lower->takeFrozen();
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(still->image().size(), output.size());
        EXPECT_TRUE(imageShows(still->image(), frozen));
        EXPECT_TRUE(desktop::setWindowBackground(*lower, still->composed(), false));
        Globals::Buffer1Image = still;
        lower->refreshPicture();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputWindowFreezeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Uncovered" : "Shown");
                         });

enum class FileState { NoFileItem, Missing, NotAPicture, Picture };

struct ReloadCase {
    const char* name;
    bool still;  // Buffer2 and the still, else Buffer1 and the logo
    FileState file;
};

void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }

class OutputWindowReloadTest : public PadsFixture, public testing::WithParamInterface<ReloadCase> {};

// Each paint of an output window reads the logo (Buffer1) or the still
// (Buffer2) afresh from its file.
TEST_P(OutputWindowReloadTest, PaintReloadsThePictureFromItsFile)
{
    const ReloadCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    if (c.file == FileState::Picture) {
        ASSERT_TRUE(QImage(QSize(33, 17), QImage::Format_RGB32).save(path, "PNG"));
    }
    if (c.file == FileState::NotAPicture) {
        QFile text(path);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture\n");
    }
    const std::string file =
        c.file == FileState::NoFileItem ? folder.filePath("no-such-folder/picture.png").toStdString() : path.toStdString();
    fw::Window* window = c.still ? static_cast<fw::Window*>(fw::instance<Buffer2>()) : fw::instance<Buffer1>();
    ASSERT_TRUE(waitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    const fw::PicturePtr before = solidPicture(Qt::red);
    (c.still ? Globals::StillFile : Globals::LogoFile) = file;
    fw::PicturePtr& picture = c.still ? Globals::StillBkgnd : Globals::LogoBkgnd;
    picture = before;

    window->repaint();

    // The file is read on a worker: the picture changes when the read comes in.
    switch (c.file) {
    case FileState::NoFileItem:
        EXPECT_TRUE(waitFor([&] { return picture == Black(); }));
        break;
    case FileState::Missing:
        EXPECT_FALSE(waitFor([&] { return picture != before; }, 300));
        break;
    case FileState::NotAPicture:
        EXPECT_TRUE(waitFor([&] { return picture == nullptr; }));
        break;
    case FileState::Picture:
        ASSERT_TRUE(waitFor([&] { return picture != before; }));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->image().size(), QSize(33, 17));
        break;
    }
    const fw::PicturePtr& other = c.still ? Globals::LogoBkgnd : Globals::StillBkgnd;
    EXPECT_EQ(other, Black());
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputWindowReloadTest,
                         testing::Values(ReloadCase{"LogoNoFileItemTurnsBlack", false, FileState::NoFileItem},
                                         ReloadCase{"LogoDeletedFileKeepsThePicture", false, FileState::Missing},
                                         ReloadCase{"LogoTextFileEmptiesThePicture", false, FileState::NotAPicture},
                                         ReloadCase{"LogoPictureIsLoaded", false, FileState::Picture},
                                         ReloadCase{"StillDeletedFileKeepsThePicture", true, FileState::Missing},
                                         ReloadCase{"StillTextFileEmptiesThePicture", true, FileState::NotAPicture}),
                         caseName<ReloadCase>);

}  // namespace
