// `cmake --install` to a fresh prefix: the installed program starts through
// its link in <prefix>/bin, finds its pictures, and the application menus
// get a valid desktop entry and the icon.

#include "support/display.h"
#include "support/program_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The limit for each install, each validator run and each wait on the running program, in
// milliseconds: 20 seconds.
constexpr int deadlineMs = 20000;

class InstallTest : public testing::Test {
protected:
    // Each test installs into its own fresh temporary prefix with cmake --install from the build
    // folder fixed at compile time; standard output is discarded and errors are forwarded so a
    // failed install shows why.
    void SetUp() override
    {
        ASSERT_TRUE(prefixDir.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        install.setStandardOutputFile(QProcess::nullDevice());
        install.start(QStringLiteral(CMAKE_COMMAND_PATH),
                      {QStringLiteral("--install"), QStringLiteral(CORVANE_BUILD_DIR), QStringLiteral("--prefix"), prefix()});
        // Asserting on the finish first makes a timeout fail before the exit code is read.
        ASSERT_TRUE(install.waitForFinished(deadlineMs));
        ASSERT_EQ(install.exitCode(), 0) << "cmake --install failed";
    }

    // With a space and a dollar, which the desktop entry has to quote.
    QString prefix() const { return prefixDir.path() + QStringLiteral("/my $apps"); }

    QTemporaryDir prefixDir;
};

TEST_F(InstallTest, TheLinkInBinLeadsToTheProgramBesideItsPictures)
{
    // The entry in bin must be a symbolic link, and its canonical path must equal the program's,
    // so it leads to lib/corvane/bin/corvane.
    const QFileInfo link(prefix() + QStringLiteral("/bin/corvane"));
    ASSERT_TRUE(link.isSymLink());
    const QString program = prefix() + QStringLiteral("/lib/corvane/bin/corvane");
    EXPECT_EQ(link.canonicalFilePath(), QFileInfo(program).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    // QDir::Files counts regular files only, so folders in Resources do not count toward the 12.
    EXPECT_EQ(QDir(prefix() + QStringLiteral("/lib/corvane/Resources")).entryList(QDir::Files).size(), 12);
    for (const char* picture : {"logo.jpg", "still.jpg"})
        EXPECT_FALSE(QImage(prefix() + QStringLiteral("/lib/corvane/graphics/") + picture).isNull()) << picture;
}

TEST_F(InstallTest, TheMenusGetAValidEntryThatStartsTheLinkAndTheIcon)
{
    const QString entry = prefix() + QStringLiteral("/share/applications/corvane.desktop");
    QProcess validate;
    // The validator's output is forwarded so its complaints show in the test log; NormalExit tells
    // a crash apart from a non-zero exit code.
    validate.setProcessChannelMode(QProcess::ForwardedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.waitForFinished(deadlineMs)) << "desktop-file-validate did not run";
    EXPECT_EQ(validate.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(validate.exitCode(), 0);

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The string escape, then the quoting rule: "\\$" stands for the dollar.
    const QByteArray exec = "Exec=\"" + prefix().toUtf8().replace("$", "\\\\$") + "/bin/corvane\"";
    EXPECT_TRUE(lines.contains(exec)) << exec.toStdString();
    EXPECT_TRUE(lines.contains("Icon=corvane"));

    // A missing icon reads as a null image of size 0x0, so the size check also fails for a missing
    // file.
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        const QImage icon(prefix() + QStringLiteral("/share/icons/hicolor/%1x%1/apps/corvane.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    }
}

// The share of the artwork's opaque pixels that the screen shows as they are.
double artworkShown(const QImage& screen, const QImage& fill, const QImage& mask)
{
    int opaque = 0;
    int same = 0;
    for (int y = 0; y < fill.height(); ++y) {
        for (int x = 0; x < fill.width(); ++x) {
            // Mask pixels lighter than mid-grey lie outside the artwork and are skipped; only the
            // dark ones count as opaque.
            if (qGray(mask.pixel(x, y)) > 127)
                continue;
            ++opaque;
            const QRgb want = fill.pixel(x, y);
            const QRgb got = screen.pixel(x, y);
            // A pixel counts as the same when its summed channel difference is under 24, e.g. 10 +
            // 8 + 5 = 23 passes; the comparison's bool adds 0 or 1.
            same += std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                        std::abs(qBlue(want) - qBlue(got)) < 24;
        }
    }
    // A mask with no dark pixels gives 0 rather than a division by zero.
    return opaque ? double(same) / opaque : 0;
}

qint16 storedNumber(const QByteArray& prefs, int index)
{
    // Numbers are 16-bit big-endian from the start of the file, so index 6 is read from bytes 12
    // and 13.
    return qFromBigEndian<qint16>(prefs.constData() + 2 * index);
}

// A first run: the settings file appears, and the small pad shows its
// artwork where the file says it stands.
TEST_F(InstallTest, TheInstalledProgramStartsThroughTheLinkWithItsPictures)
{
    QTemporaryDir config;
    const QString prefsPath = config.path() + QStringLiteral("/Corvane Prefs");
    QProcess corvane;
    // The temporary config folder is passed so the first run writes its settings there.
    ASSERT_TRUE(startCorvane(corvane, prefix() + QStringLiteral("/bin/corvane"), config.path()));

    QByteArray prefs;
    // The file is read again until it holds exactly 66 bytes, so a missing or partly written file
    // keeps the wait going.
    ASSERT_TRUE(waitFor([&] {
        QFile file(prefsPath);
        prefs = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return prefs.size() == 66;
    }, deadlineMs)) << "no first-run settings file";
    EXPECT_TRUE(prefs.contains(":graphics:logo.jpg"));

    // A non-zero number at index 6 selects the HD artwork, zero the SD artwork; the fill and mask
    // must match the size the program chose.
    const bool hdMode = storedNumber(prefs, 6) != 0;
    const QString resources = prefix() + QStringLiteral("/lib/corvane/Resources/");
    const QImage fill(resources + (hdMode ? "Corvane Pad Fill.pct" : "Corvane Pad Fill (SD).pct"));
    const QImage mask(resources + (hdMode ? "Corvane Pad Mask.pct" : "Corvane Pad Mask (SD).pct"));
    ASSERT_FALSE(fill.isNull());
    // Numbers 0 and 1 give the pad's left and top on screen, and the rectangle takes the fill
    // picture's size.
    const QRect pad(QPoint(storedNumber(prefs, 0), storedNumber(prefs, 1)), fill.size());
    // The preview and the controls cover about half of the artwork.
    double shown = 0;
    // The screen is grabbed again until more than 40% of the artwork's opaque pixels match.
    EXPECT_TRUE(waitFor([&] {
        shown = artworkShown(grabScreenRect(pad), fill, mask);
        return shown > 0.4;
    }, deadlineMs)) << "the pad's artwork shows on " << int(shown * 100) << "% of its pixels";

    // terminate sends SIGTERM, and the test expects the program to quit on it with a normal exit
    // and code 0.
    corvane.terminate();
    ASSERT_TRUE(corvane.waitForFinished(deadlineMs));
    EXPECT_EQ(corvane.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(corvane.exitCode(), 0);
}

}  // namespace
