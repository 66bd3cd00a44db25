// The output windows: sized to screen 1 (or the single-screen rectangle)
// when they open, painting their picture over the whole output, Buffer2
// above Buffer1, shown and hidden through Globals::SetBuffer, and reloading
// the logo and still pictures from their files when painted.

#include "PadsFixture.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "Globals.h"
#include "PictureResources.h"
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
