// The real program with a presenter's own pictures: a phone's huge photo,
// hostile files, and a file system that stops answering. What a person sees on
// screen 1 after real clicks, the program's peak memory, and its quit.

#include "program_process_fixture.h"

#include "big_pictures/big_pictures.h"
#include "support/display.h"
#include "support/xinput.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <csignal>
#include <string>

namespace {

// The program's peak memory with a picture loaded. The sanitizers' shadow
// memory and quarantine come on top of the program's own.
#if defined(__SANITIZE_ADDRESS__)
constexpr double peakLimitMb = 600;
#else
constexpr double peakLimitMb = 250;
#endif

constexpr QRgb logoColour = 0xffd02020;
constexpr QRgb stillColour = 0xff2020d0;

// The small pad in 16:9 stands at 1096,500 on the 1280x800 main screen; the
// centres of its input buttons.
const QPoint blackButton(1096 + 109, 500 + 129);
const QPoint logoButton(1096 + 109, 500 + 205);
const QPoint stillButton(1096 + 109, 500 + 243);

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24
        && std::abs(qBlue(a) - qBlue(b)) < 24;
}

class PictureProcessTest : public ProgramProcessTest {
protected:
    void startWith(const std::string& logo, const std::string& still)
    {
        writeAll(prefs, QByteArray::fromStdString(record(1096, 500, 20, 1, 1, 0, logo, still, "Logo", "Still")),
                 QFile::ReadOwner | QFile::WriteOwner);
        start(As::ThisUser);
    }

    double peakMegabytes() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(corvane.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
        }
        return -1;
    }

    static bool click(QPoint at)
    {
        return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                        QStringLiteral("click"), QStringLiteral("1")});
    }

    static bool screenOneShows(QRgb colour)
    {
        const QImage shown = grabScreenRect(QRect(secondaryMonitorGeometry.center(), QSize(1, 1)));
        return !shown.isNull() && near(shown.pixel(0, 0), colour);
    }

    // A click on an input button shows its picture on screen 1.
    bool clickShows(QPoint button, QRgb colour) { return click(button) && waitFor([&] { return screenOneShows(colour); }); }

    // A press shows the picture there is: one still being read at start-up
    // (a slow machine, the sanitizers) shows at a later press. Black, then
    // the button, until its picture shows.
    bool pressUntilShown(QPoint button, QRgb colour)
    {
        return waitFor(
            [&] {
                return clickShows(blackButton, qRgb(0, 0, 0)) && click(button)
                    && waitFor([&] { return screenOneShows(colour); }, 3000);
            },
            60000);
    }

    std::string picturePath(const char* name) const { return (home.path() + "/" + name).toStdString(); }
};

// ---- A phone's photo -------------------------------------------------------

class HugePhotoTest : public PictureProcessTest, public testing::WithParamInterface<QSize> {};

TEST_P(HugePhotoTest, ShowsAsLogoAndStillOnScreenOneWithinTheMemoryBudget)
{
    const QSize size = GetParam();
    const std::string logo = picturePath("logo.jpg");
    const std::string still = picturePath("still.jpg");
    ASSERT_TRUE(testpictures::writeSolidJpeg(logo, size, logoColour, 12));
    ASSERT_TRUE(testpictures::writeSolidJpeg(still, size, stillColour, 12));
    startWith(logo, still);
    ASSERT_TRUE(waitForWindow());

    EXPECT_TRUE(pressUntilShown(logoButton, logoColour));
    EXPECT_TRUE(pressUntilShown(stillButton, stillColour));
    EXPECT_TRUE(clickShows(blackButton, qRgb(0, 0, 0)));

    const double peak = peakMegabytes();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, peakLimitMb);
    terminateAndWait();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HugePhotoTest, testing::Values(QSize(12000, 9000), QSize(16320, 12240)),
                         [](const testing::TestParamInfo<QSize>& size) {
                             return QStringLiteral("%1x%2").arg(size.param.width()).arg(size.param.height()).toStdString();
                         });

// ---- Hostile files ---------------------------------------------------------

struct HostileCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::string pngWithHostileText()
{
    const std::string claimed("\x7e\x00\x00\x00", 4);
    return testpictures::blackPngBytes({8, 8}, 8, 2, claimed + "tEXtComment" + std::string(1, '\0') + "hostile");
}

std::string gifCanvasBomb()
{
    return std::string("GIF89a\x40\x1f\x40\x1f\x80\x00\x00\x00\x00\x00\xff\xff\xff", 19)
        + std::string(",\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;", 16);
}

class HostileLogoTest : public PictureProcessTest, public testing::WithParamInterface<HostileCase> {};

// As the logo at start-up: refused with the message, within the budget; the
// pads answer once the message is dismissed, and the output windows' reload
// of the file on a press holds nothing up.
TEST_P(HostileLogoTest, IsRefusedWithinTheBudgetAndThePadsAnswer)
{
    const std::string logo = picturePath("logo");
    QFile file(QString::fromStdString(logo));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(GetParam().bytes));
    file.close();
    startWith(logo, ":graphics:still.jpg");

    // The pad and the message "The LOGO is an invalid graphic file!".
    ASSERT_TRUE(waitFor([&] { return visibleWindows().size() == 2; }, 20000));
    const QString message = visibleWindows().last();
    EXPECT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), message}));
    EXPECT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return visibleWindows().size() == 1; }));

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(clickShows(blackButton, qRgb(0, 0, 0)));
        EXPECT_TRUE(click(logoButton));
        EXPECT_TRUE(waitFor([&] { return !screenOneShows(qRgb(0, 0, 0)); })) << "the NoPreview picture";
    }
    const double peak = peakMegabytes();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, peakLimitMb);
    terminateAndWait();
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileLogoTest,
    testing::Values(HostileCase{"PngWithATextChunkClaiming2GB", pngWithHostileText()},
                    HostileCase{"GifWithAnEightThousandSquareCanvas", gifCanvasBomb()},
                    HostileCase{"SixteenBitRgbaPngOf5000Square", testpictures::blackPngBytes({5000, 5000}, 16, 6)}),
    [](const testing::TestParamInfo<HostileCase>& c) { return std::string(c.param.name); });

// ---- A file system that stops answering ------------------------------------

// A FUSE mount serving one picture, which stops answering on request.
class StallingMount {
public:
    explicit StallingMount(const QString& source, const QString& mountPoint) : m_mountPoint(mountPoint)
    {
        QDir().mkpath(mountPoint);
        m_daemon.start(QStringLiteral(CORVANE_STAGE_DIR "/bin/corvane_stalling_fs"), {source, mountPoint});
    }
    ~StallingMount() { end(); }
    // Killed, the file system fails every request still waiting.
    void end()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.kill();
        m_daemon.waitForFinished();
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
    }
    bool answers() const { return QFileInfo(picture()).size() > 0; }
    void stall() { ::kill(pid_t(m_daemon.processId()), SIGUSR1); }
    QString picture() const { return m_mountPoint + QStringLiteral("/picture"); }

private:
    QString m_mountPoint;
    QProcess m_daemon;
};

class StalledFileSystemTest : public PictureProcessTest, public testing::WithParamInterface<bool> {};

// The logo on a mount that stops answering, after the logo was read or from
// the start: Black and Logo still switch, again and again, and SIGTERM quits
// and saves. A thread in a read the file system never answers cannot end, as
// the kernel waits for the answer: the process is gone but for that thread
// until the mount is ended, and then ends with the exit code of the quit.
TEST_P(StalledFileSystemTest, BlackStillSwitchesAndSigtermQuitsAndSaves)
{
    const bool fromTheStart = GetParam();
    const std::string source = picturePath("source.jpg");
    ASSERT_TRUE(testpictures::writeSolidJpeg(source, {1920, 1080}, logoColour));
    StallingMount mount(QString::fromStdString(source), home.path() + QStringLiteral("/mount"));
    ASSERT_TRUE(waitFor([&] { return mount.answers(); })) << "FUSE does not work here";
    if (fromTheStart)
        mount.stall();
    startWith(mount.picture().toStdString(), ":graphics:still.jpg");
    ASSERT_TRUE(waitForWindow());
    ASSERT_TRUE(QFile::remove(prefs)) << "read by now; the quit writes it anew";
    if (!fromTheStart) {
        ASSERT_TRUE(pressUntilShown(logoButton, logoColour));
        mount.stall();
    }

    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(clickShows(blackButton, qRgb(0, 0, 0)));
        EXPECT_TRUE(click(logoButton));
        if (!fromTheStart) {
            EXPECT_TRUE(waitFor([&] { return screenOneShows(logoColour); })) << "the last good logo";
        }
    }

    ASSERT_EQ(::kill(pid_t(corvane.processId()), SIGTERM), 0);
    EXPECT_TRUE(waitFor([&] { return readAll(prefs).contains(mount.picture().toUtf8()); }, 20000))
        << "the settings are saved";
    EXPECT_TRUE(waitFor([&] { return visibleWindows().isEmpty(); }, 20000)) << "the quit waits for no read";
    mount.end();
    ASSERT_TRUE(corvane.waitForFinished(20000));
    EXPECT_EQ(corvane.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(When, StalledFileSystemTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& c) {
                             return std::string(c.param ? "FromTheStart" : "AfterTheLogoWasRead");
                         });

}  // namespace
