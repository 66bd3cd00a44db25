// The logo and the still of the start-up decode while the pads are made and
// painted: their messages come afterwards, in their order, and a press of
// Logo or Still that comes first still shows the right picture.

#include "program_fixture.h"

#include "Buffer1.h"
#include "Buffer2.h"
#include "AssignedPicture.h"
#include "support/xinput.h"

#include <QFile>
#include <QImage>
#include <QWindow>

namespace {

constexpr QRgb logoColour = 0xffff0000;
constexpr QRgb stillColour = 0xff0000ff;

class StartupPicturesTest : public RegisteredAppTest {
protected:
    void TearDown() override
    {
        Globals::SetBuffer(2, false, 0);
        Globals::SetBuffer(1, false, 0);
        RegisteredAppTest::TearDown();
    }

    // A file of the kind named: "picture" of one colour and the given size,
    // "text" that is no picture, "missing" in an existing folder.
    std::string file(const std::string& name, const std::string& kind, QRgb colour = logoColour,
                     QSize size = QSize(8, 6))
    {
        const std::string path = m_files.path().toStdString() + "/" + name;
        if (kind == "picture") {
            QImage image(size, QImage::Format_RGB32);
            image.fill(colour);
            EXPECT_TRUE(image.save(QString::fromStdString(path), "JPEG"));
        } else if (kind == "text") {
            QFile text(QString::fromStdString(path));
            EXPECT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("not a picture\n");
        }
        return path;
    }

    // Starts the program on preferences that name these files.
    void startWith(const std::string& logo, const std::string& still)
    {
        Globals::PadSize = 1;
        Globals::LogoFile = logo;
        Globals::StillFile = still;
        app.SavePrefs();
        app.Event_Open();
    }

    static bool isColour(const fw::PicturePtr& picture, QRgb colour)
    {
        if (!picture)
            return false;
        const QColor centre = picture->image().pixelColor(picture->Width() / 2, picture->Height() / 2);
        const QColor wanted(colour);
        return std::abs(centre.red() - wanted.red()) < 8 && std::abs(centre.green() - wanted.green()) < 8 &&
               std::abs(centre.blue() - wanted.blue()) < 8;
    }

    QTemporaryDir m_files;
};

struct MessagesCase {
    const char* name;
    const char* logo;
    const char* still;
    QStringList messages;
};

class StartupMessagesTest : public StartupPicturesTest, public testing::WithParamInterface<MessagesCase> {};

TEST_P(StartupMessagesTest, ComeAfterThePadIsUpAndInTheirOrder)
{
    const MessagesCase& c = GetParam();
    bool padUpAtFirstMessage = false;
    fw::testhooks::setMsgBoxHook([&](const QString& text) {
        if (messages.isEmpty())
            padUpAtFirstMessage = fw::instance<Pad>()->isVisible();
        messages << text;
    });

    startWith(file("logo", c.logo), file("still", c.still, stillColour));
    EXPECT_TRUE(messages.isEmpty()) << "no message before the pads are made";

    ASSERT_TRUE(waitFor([&] { return messages.size() >= c.messages.size() && Globals::StillBkgnd != Black(); }));
    EXPECT_EQ(messages, c.messages);
    if (!c.messages.isEmpty()) {
        EXPECT_TRUE(padUpAtFirstMessage);
    }
}

const QString invalidLogo = QStringLiteral("The LOGO is an invalid graphic file!");
const QString invalidStill = QStringLiteral("The STILL is an invalid graphic file!");

INSTANTIATE_TEST_SUITE_P(
    Files, StartupMessagesTest,
    testing::Values(MessagesCase{"BothNoPictures", "text", "text", {invalidLogo, invalidStill}},
                    MessagesCase{"LogoNoPicture", "text", "picture", {invalidLogo}},
                    MessagesCase{"StillNoPicture", "picture", "text", {invalidStill}},
                    MessagesCase{"LogoMissingStillNoPicture", "missing", "text", {invalidStill}},
                    MessagesCase{"BothPictures", "picture", "picture", {}}),
    [](const testing::TestParamInfo<MessagesCase>& param) { return std::string(param.param.name); });

// The still waits for the logo even when its own decode ends first: the
// logo's picture is in place before the still's message.
TEST_F(StartupPicturesTest, TheStillsMessageWaitsForTheLogo)
{
    bool logoInPlace = false;
    fw::testhooks::setMsgBoxHook([&](const QString& text) {
        logoInPlace = isColour(Globals::LogoBkgnd, logoColour);
        messages << text;
    });

    startWith(file("logo.jpg", "picture", logoColour, QSize(4000, 3000)), file("still", "text"));

    ASSERT_TRUE(waitFor([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages, QStringList{invalidStill});
    EXPECT_TRUE(logoInPlace);
}

// A press before the event loop has taken the start-up's pictures.
class EarlyPressTest : public StartupPicturesTest, public testing::WithParamInterface<int> {};

TEST_P(EarlyPressTest, ShowsTheRightPicture)
{
    const int input = GetParam();
    startWith(file("logo.jpg", "picture", logoColour), file("still.jpg", "picture", stillColour));
    ASSERT_EQ(Globals::LogoBkgnd, Black()) << "the logo is not taken yet";

    Globals::SelectInput(input, true, false);

    const QRgb colour = input == 2 ? logoColour : stillColour;
    EXPECT_TRUE(isColour(Globals::Buffer1Image, colour));
    EXPECT_EQ(Globals::Buffer1Image, input == 2 ? Globals::LogoBkgnd : Globals::StillBkgnd);
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LogoAndStill, EarlyPressTest, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& input) {
                             return std::string(input.param == 2 ? "Logo" : "Still");
                         });

// A logo dropped before the start-up's logo is taken stays the logo.
TEST_F(StartupPicturesTest, ALogoDroppedEarlyIsNotReplacedByTheStartUpsLogo)
{
    startWith(file("logo.jpg", "picture", logoColour), file("still", "missing"));
    const std::string dropped = file("dropped.jpg", "picture", stillColour);

    takeDroppedPicture(*fw::GetFolderItem(dropped), PictureKind::Logo);
    ASSERT_TRUE(waitFor([] { return isColour(Globals::LogoBkgnd, stillColour); }));

    // The start-up's decode ends well within this.
    EXPECT_FALSE(waitFor([] { return isColour(Globals::LogoBkgnd, logoColour); }, 500));
    EXPECT_EQ(Globals::LogoFile, dropped);
    EXPECT_TRUE(isColour(Globals::LogoBkgnd, stillColour));
    EXPECT_TRUE(messages.isEmpty());
}

// As a presenter does it: a click on Logo as soon as the pad shows, while a
// large logo may still be decoding; the audience then sees the logo.
TEST_F(StartupPicturesTest, AClickOnLogoAsSoonAsThePadShowsPutsTheLogoOnTheOutput)
{
    startWith(file("logo.jpg", "picture", logoColour, QSize(6000, 4000)), file("still", "missing"));
    Pad* pad = fw::instance<Pad>();
    ASSERT_TRUE(waitFor([&] { return pad->windowHandle() && pad->windowHandle()->isExposed(); }));

    ASSERT_TRUE(clickAt(pad->InputButton[2]));

    const QPoint outputCentre = secondaryMonitorGeometry.center();
    ASSERT_TRUE(waitFor([&] {
        const QImage shown = grabScreenRect(QRect(outputCentre, QSize(1, 1)));
        return !shown.isNull() && isColour(fw::Picture::fromImage(shown), logoColour);
    }));
    EXPECT_EQ(Globals::Buffer1Image, Globals::LogoBkgnd);
}

// The output never shows more than screen 1's pixels, so a huge photo is
// decoded at that size, and the output windows' reload shares the picture.
TEST_F(StartupPicturesTest, AHugePictureIsDecodedAtTheOutputsSize)
{
    startWith(file("logo.jpg", "picture", logoColour, QSize(6000, 4000)), file("still", "missing"));
    ASSERT_TRUE(waitFor([] { return Globals::LogoBkgnd != Black(); }));
    EXPECT_EQ(Globals::LogoBkgnd->image().size(), secondaryMonitorGeometry.size());

    Globals::SelectInput(2, true, false);
    ASSERT_TRUE(waitFor([] { return fw::instance<Buffer1>()->windowHandle()->isExposed(); }));
    EXPECT_EQ(Globals::Buffer1Image, Globals::LogoBkgnd) << "one decode, one copy";
}

}  // namespace
