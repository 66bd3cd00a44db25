/*
 * Checks how the logo and still loaders fall back when the stored path names nothing, a missing
 * file, a readable picture, a file that is no picture, or a FIFO or device node. Each case points
 * LogoFile and StillFile at the same path, calls OpenLogo and then OpenStill on a TestApp, and
 * compares the resulting picture and the fixture's collected messages. One test swaps in a
 * resource folder without the Black picture to see which fallback a missing logo takes then.
 */
#include "program_fixture.h"
#include "support/open_watch.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// NoPreview and Black are compared by pointer with the shared pictures; ThePicture is recognised
// by its width of 8 and its red first pixel.
enum class Expect { NoPreview, Black, ThePicture };

struct PictureCase {
    const char* name;
    // What the path names: "" no item, "missing" a missing file in an existing
    // folder, "picture" a readable picture, "text" a file the loader cannot read.
    const char* file;
    Expect logo;
    // A null message means the loader must report nothing.
    const char* logoMessage;
    Expect still;
    const char* stillMessage;
};

class LogoStillTest : public ProgramTest, public ::testing::WithParamInterface<PictureCase> {
protected:
    // Kinds other than "picture" and "text" write no file, so "missing" yields a path in the
    // existing temporary folder with nothing behind it.
    std::string pathFor(const std::string& kind)
    {
        if (kind.empty())
            return "";
        const std::string path = m_files.path().toStdString() + "/" + kind;
        if (kind == "picture") {
            QImage image(8, 6, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.save(QString::fromStdString(path), "PNG");
        } else if (kind == "text") {
            QFile text(QString::fromStdString(path));
            text.open(QIODevice::WriteOnly);
            text.write("not a picture\n");
        }
        return path;
    }

    void expectPicture(const fw::PicturePtr& picture, Expect expect)
    {
        switch (expect) {
        case Expect::NoPreview:
            EXPECT_EQ(picture, NoPreview());
            break;
        case Expect::Black:
            EXPECT_EQ(picture, Black());
            break;
        case Expect::ThePicture:
            // ASSERT_NE here returns only from this helper, so the test still goes on to check the
            // messages.
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->Width(), 8);
            EXPECT_EQ(QColor(picture->image().pixel(0, 0)), QColor(Qt::red));
            break;
        }
    }

    TestApp app;
    QTemporaryDir m_files;
};

TEST_P(LogoStillTest, StartUpLoadsOrFallsBack)
{
    const PictureCase& c = GetParam();
    // Both start as Black, so in the missing_file row the logo ends Black while the still ends
    // NoPreview: the two loaders part ways there.
    Globals::LogoBkgnd = Globals::StillBkgnd = Black();
    Globals::LogoFile = Globals::StillFile = pathFor(c.file);

    app.OpenLogo();
    expectPicture(Globals::LogoBkgnd, c.logo);
    EXPECT_EQ(messages, c.logoMessage ? QStringList{c.logoMessage} : QStringList{});

    // Cleared so the still's messages are compared without the logo's.
    messages.clear();
    app.OpenStill();
    expectPicture(Globals::StillBkgnd, c.still);
    EXPECT_EQ(messages, c.stillMessage ? QStringList{c.stillMessage} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Twins, LogoStillTest,
    ::testing::Values(
        PictureCase{"no_file_item", "", Expect::NoPreview, nullptr, Expect::NoPreview, nullptr},
        PictureCase{"missing_file", "missing", Expect::Black, nullptr, Expect::NoPreview, nullptr},
        PictureCase{"readable_picture", "picture", Expect::ThePicture, nullptr, Expect::ThePicture, nullptr},
        PictureCase{"not_a_picture", "text", Expect::NoPreview, "The LOGO is an invalid graphic file!",
                    Expect::NoPreview, "The STILL is an invalid graphic file!"}),
    [](const ::testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.name); });

TEST_F(ProgramTest, AMissingLogoWithoutTheBlackPictureIsReportedInvalid)
{
    // Resources holding everything but "Black.pct".
    QTemporaryDir appFolder;
    ASSERT_TRUE(QDir().mkpath(appFolder.path() + "/Resources"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_STAGE_DIR "/Resources/NoPreview.pct"),
                            appFolder.path() + "/Resources/NoPreview.pct"));
    fw::setApplicationFolderForTesting(appFolder.path().toStdString());
    // Black() is looked up again in the new folder, and the next assertion shows it is then null.
    resetPictureResourcesForTesting();

    TestApp app;
    Globals::LogoBkgnd = Black();
    // With Black null, a missing logo is reported invalid and falls back to NoPreview, unlike the
    // missing_file row.
    ASSERT_EQ(Globals::LogoBkgnd, nullptr);
    Globals::LogoFile = appFolder.path().toStdString() + "/Resources/logo.jpg";

    app.OpenLogo();

    EXPECT_EQ(messages, QStringList{"The LOGO is an invalid graphic file!"});
    ASSERT_NE(Globals::LogoBkgnd, nullptr);
    EXPECT_EQ(Globals::LogoBkgnd, NoPreview());
}

// A stored path may name a FIFO or a device: it is no picture, and opening it
// could block start-up or set the device off.
TEST_F(ProgramTest, APicturePathNamingAFifoOrADeviceIsNeverOpened)
{
    QTemporaryDir folder;
    const std::string fifo = folder.path().toStdString() + "/logo.jpg";
    const std::string device = folder.path().toStdString() + "/still.jpg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Making a device node can fail for an ordinary user; the loop then skips only after the FIFO
    // case has run its checks.
    const bool haveDevice = makeNullDevice(device);
    TestApp app;

    for (const std::string& path : {fifo, device}) {
        if (path == device && !haveDevice)
            GTEST_SKIP() << "this user cannot make device nodes; the device case did not run";
        messages.clear();
        // The watch reports whether anything opened the path during the two loads.
        OpenWatch watch(path);
        Globals::LogoFile = Globals::StillFile = path;

        app.OpenLogo();
        app.OpenStill();

        const QStringList invalid{"The LOGO is an invalid graphic file!", "The STILL is an invalid graphic file!"};
        EXPECT_EQ(messages, invalid) << path;
        EXPECT_EQ(Globals::LogoBkgnd, NoPreview());
        EXPECT_FALSE(watch.opened()) << path;
    }
}

}  // namespace
