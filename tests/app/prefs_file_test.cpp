/*
 * Tests how the preferences file is read at start and written on save or quit, comparing the file
 * byte for byte with records built by hand in prefs_bytes.h. Each test gets a fresh config folder,
 * zeroed globals and recorded messages from ProgramTest. OpenPrefs reads the file or writes the
 * first-run one, and SavePrefs and Event_Close write it. DiskFull makes writes fail by lowering
 * the file-size limit. The parameterised suites cover round trips, damaged files, paths that are
 * no regular file and failed saves, checking both the globals and what the presenter was told.
 */
#include "prefs_bytes.h"
#include "program_fixture.h"

#include "framework/Screens.h"
#include "support/open_watch.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A missing or unreadable path gives an empty string, because the stream that failed to open
// yields no characters.
Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    // The file is truncated first, so a shorter record never keeps the tail of a longer earlier
    // one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// While it lives, every write beyond a few bytes fails, as on a full disk.
class DiskFull {
public:
    // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of killing
    // the test process.
    DiskFull() : m_previous(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit tiny = m_saved;
        // Only the soft limit drops to 8 bytes, and the hard limit stays, so the destructor may
        // raise it back without privilege.
        tiny.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~DiskFull()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previous);
    }
    // A copy would restore the limit and the handler a second time, possibly after a later
    // DiskFull set them again.
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit m_saved{};
    void (*m_previous)(int);
};

class PrefsFileTest : public ProgramTest {
protected:
    TestApp app;
};

TEST_F(PrefsFileTest, FirstRunWritesTheDefaultsAndPlacesThePadBottomRight)
{
    app.OpenPrefs();

    const fw::ScreenInfo main = fw::Screen(0);
    // The first run puts the 184x300 pad in the bottom-right corner of screen 0. On a 1280x800
    // screen, for example, left is 1096 and top is 500.
    const Bytes expected = record(main.Width - 184, main.Height - 300, 20, 1, 1, 4, ":graphics:logo.jpg",
                                  ":graphics:still.jpg", "Logo", "Still");
    // Eight 2-byte fields take 16 bytes, and the four counted texts take 1+18, 1+19, 1+4 and 1+5,
    // so 16+19+20+5+6 = 66.
    ASSERT_EQ(expected.size(), 66u);
    EXPECT_EQ(readFile(prefsPath()), expected);

    Pad* pad = fw::instance<Pad>();
    EXPECT_EQ(pad->Width(), 184);
    EXPECT_EQ(pad->Height(), 300);
    EXPECT_EQ(pad->Left(), main.Width - 184);
    EXPECT_EQ(pad->Top(), main.Height - 300);
    EXPECT_EQ(Globals::TransitionType, 4);
    EXPECT_TRUE(Globals::HDmode);
}

struct RoundTrip {
    const char* name;
    int left, top, fade, padSize;
    bool hd;
    int speed;
    Bytes logo, still, logoName, stillName;
};

class PrefsRoundTripTest : public PrefsFileTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(PrefsRoundTripTest, WritingAndReadingBackRestoresEveryField)
{
    const RoundTrip& c = GetParam();
    Globals::PadLeft = c.left;
    Globals::PadTop = c.top;
    Globals::FadeFrames = c.fade;
    Globals::PadSize = c.padSize;
    Globals::HDmode = c.hd;
    Globals::TransitionType = c.speed;
    Globals::LogoFile = c.logo;
    Globals::StillFile = c.still;
    Globals::LogoButtonText = c.logoName;
    Globals::StillButtonText = c.stillName;
    app.SavePrefs();
    // The globals are zeroed between save and read, so every value checked after OpenPrefs can
    // only have come from the file.
    resetGlobals();

    app.OpenPrefs();

    EXPECT_EQ(Globals::PadLeft, c.left);
    EXPECT_EQ(Globals::PadTop, c.top);
    EXPECT_EQ(Globals::FadeFrames, c.fade);
    EXPECT_EQ(Globals::PadSize, c.padSize);
    EXPECT_EQ(Globals::HDmode, c.hd);
    EXPECT_EQ(Globals::TransitionType, c.speed);
    EXPECT_EQ(Globals::LogoFile, c.logo);
    EXPECT_EQ(Globals::StillFile, c.still);
    EXPECT_EQ(Globals::LogoButtonText, c.logoName);
    EXPECT_EQ(Globals::StillButtonText, c.stillName);
}

// The extremes -32768 and 32767 are the limits of a signed 2-byte field. The bytes_not_utf8 case
// checks that texts go through as raw bytes, with no conversion.
INSTANTIATE_TEST_SUITE_P(
    Fields, PrefsRoundTripTest,
    ::testing::Values(
        RoundTrip{"defaults", 1096, 500, 20, 1, true, 4, ":graphics:logo.jpg", ":graphics:still.jpg", "Logo", "Still"},
        // A position that leaves part of the pad on the main screen: one wholly off
        // every screen is brought back, not stored as read.
        RoundTrip{"negative_and_extremes", -100, -20, -32768, 2, false, 32767, "/home/p/logo.png", "/s.jpg",
                  "Company", "Pause"},
        RoundTrip{"empty_texts", 0, 0, 0, 0, false, 0, "", "", "", ""},
        RoundTrip{"bytes_not_utf8", 5, 6, 20, 1, true, 1, "/home/p/caf\xe9.jpg", "/tmp/\xff\xfe", "\xe9t\xe9",
                  "Stil\x80"}),
    [](const ::testing::TestParamInfo<RoundTrip>& param) { return std::string(param.param.name); });

// A name is cut so the record stays readable; a picture path cut short would
// lead nowhere, or to another file, so it is stored empty.
TEST_F(PrefsFileTest, AnOverlongTextIsCutAndAnOverlongPicturePathIsStoredEmpty)
{
    // LogoFile is 256 bytes, one more than a length byte can count, while StillFile is 255, the
    // most that fits.
    Globals::LogoFile = "/" + Bytes(255, 'a');
    Globals::StillFile = "/" + Bytes(254, 's');
    // The 299-byte name comes back as its first 255 bytes.
    Globals::LogoButtonText = Bytes(299, 'L');
    Globals::StillButtonText = "Still";
    app.SavePrefs();
    resetGlobals();

    app.OpenPrefs();

    EXPECT_EQ(Globals::LogoFile, "");
    EXPECT_EQ(Globals::StillFile, "/" + Bytes(254, 's'));
    EXPECT_EQ(Globals::LogoButtonText, Bytes(255, 'L'));
    EXPECT_EQ(Globals::StillButtonText, "Still");
}

struct Damaged {
    const char* name;
    Bytes file;
    // True when the file holds exactly one whole record. Then nothing is said and no copy is made,
    // even if the values are out of range.
    bool whole;
    bool hd;
    int padSize;
    int speed;
    Bytes logo, logoName, stillName;
};

class DamagedPrefsTest : public PrefsFileTest, public ::testing::WithParamInterface<Damaged> {};

// Each case gives the bytes on disk and what OpenPrefs must make of them. An hd field of 2 reads
// as false, and a pad size or speed outside the usual values is kept as stored.
TEST_P(DamagedPrefsTest, ValuesAreTakenAsStoredAndADamagedFileIsCopiedAside)
{
    const Damaged& c = GetParam();
    writeFile(prefsPath(), c.file);

    app.OpenPrefs();

    EXPECT_EQ(Globals::HDmode, c.hd);
    EXPECT_EQ(Globals::PadSize, c.padSize);
    EXPECT_EQ(Globals::TransitionType, c.speed);
    EXPECT_EQ(Globals::LogoFile, c.logo);
    EXPECT_EQ(Globals::LogoButtonText, c.logoName);
    EXPECT_EQ(Globals::StillButtonText, c.stillName);
    // Reading must leave even a damaged file exactly as it was. The copy set aside is the only
    // thing written.
    EXPECT_EQ(readFile(prefsPath()), c.file) << "reading must never rewrite the file";
    if (c.whole) {
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(damagedCopyPath())));
    } else {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("\"Corvane Prefs.damaged\""))) << messages[0].toStdString();
        EXPECT_EQ(readFile(damagedCopyPath()), c.file);
    }
}

// In short_file only left, top and fade are present, so the rest take first-run values. The
// cut_inside_a_text case stops 3 bytes into the logo path, keeping every 2-byte field but not the
// texts. In bytes_past_the_record the whole record is read, yet the extra bytes still mark the
// file damaged.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefsTest,
    ::testing::Values(
        Damaged{"hdmode_2_is_4x3", record(10, 40, 20, 1, 2, 4, "/l.jpg", "/s.jpg", "Logo", "Still"), true, false,
                1, 4, "/l.jpg", "Logo", "Still"},
        Damaged{"padsize_0", record(10, 40, 20, 0, 1, 4, "/l.jpg", "/s.jpg", "A", "B"), true, true, 0, 4, "/l.jpg", "A",
                "B"},
        Damaged{"padsize_3", record(10, 40, 20, 3, 1, 4, "/l.jpg", "/s.jpg", "A", "B"), true, true, 3, 4, "/l.jpg", "A",
                "B"},
        Damaged{"speed_out_of_range", record(10, 40, 20, 1, 1, -7, "/l.jpg", "/s.jpg", "A", "B"), true, true, 1, -7,
                "/l.jpg", "A", "B"},
        Damaged{"empty_strings", record(10, 40, 20, 1, 0, 4, "", "", "", ""), true, false, 1, 4, "", "", ""},
        // What a file does not hold takes its first-run value.
        Damaged{"short_file", shortBytes(10) + shortBytes(40) + shortBytes(20), false, true, 1, 4,
                ":graphics:logo.jpg", "Logo", "Still"},
        Damaged{"cut_inside_a_text", record(10, 40, 20, 2, 0, 7, "/l.jpg", "/s.jpg", "A", "B").substr(0, 20), false,
                false, 2, 7, ":graphics:logo.jpg", "Logo", "Still"},
        Damaged{"bytes_past_the_record", record(10, 40, 20, 3, 2, 7, "/l.jpg", "/s.jpg", "A", "B") + "more", false,
                false, 3, 7, "/l.jpg", "A", "B"}),
    [](const ::testing::TestParamInfo<Damaged>& param) { return std::string(param.param.name); });

TEST_F(PrefsFileTest, ACutFileIsReplacedOnQuitAndItsCopyStays)
{
    // The first 20 bytes hold all 16 bytes of fields and the start of the logo path, so the quit
    // keeps the fields and fills the texts with first-run values.
    const Bytes cut = record(10, 40, 20, 1, 1, 4, "/l.jpg", "/s.jpg", "A", "B").substr(0, 20);
    writeFile(prefsPath(), cut);

    app.OpenPrefs();
    app.Event_Close();

    EXPECT_EQ(readFile(prefsPath()),
              record(10, 40, 20, 1, 1, 4, ":graphics:logo.jpg", ":graphics:still.jpg", "Logo", "Still"));
    EXPECT_EQ(readFile(damagedCopyPath()), cut);
}

TEST_F(PrefsFileTest, ACutFileThatCannotBeCopiedAsideIsNeverReplaced)
{
    // A 9-byte copy cannot be written under the 8-byte limit, and the limit lasts only through
    // OpenPrefs, so the quit itself could write.
    const Bytes cut = record(10, 40, 20, 1, 1, 4, "/l.jpg", "/s.jpg", "A", "B").substr(0, 9);
    writeFile(prefsPath(), cut);
    {
        DiskFull full;
        app.OpenPrefs();
    }
    app.Event_Close();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("could not be copied aside"))) << messages[0].toStdString();
    EXPECT_EQ(readFile(prefsPath()), cut);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(damagedCopyPath()))) << "no partial copy stays";
}

enum class Unreadable { Folder, Fifo, Device };

class UnreadablePrefsTest : public PrefsFileTest, public ::testing::WithParamInterface<Unreadable> {
protected:
    // Puts something that is no readable file where the preferences file goes.
    bool makeUnreadable()
    {
        const std::string path = prefsPath();
        // Each kind makes a different non-regular entry. A false result means this user could not
        // make it, and the test is skipped.
        switch (GetParam()) {
        case Unreadable::Folder: return QDir().mkpath(QString::fromStdString(path));
        case Unreadable::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
        case Unreadable::Device: return makeNullDevice(path);
        }
        return false;
    }
};

TEST_P(UnreadablePrefsTest, GivesTheFallbackSaysSoOnceAndLeavesTheFileAlone)
{
    if (!makeUnreadable())
        GTEST_SKIP() << "this user cannot make the file";
    struct stat before {};
    ASSERT_EQ(::stat(prefsPath().c_str(), &before), 0);
    OpenWatch watch(prefsPath());

    app.OpenPrefs();

    const fw::ScreenInfo main = fw::Screen(0);
    // This fallback differs from the first-run values: speed 1, hd off, empty texts and the
    // 142-wide 4:3 pad.
    EXPECT_EQ(Globals::TransitionType, 1);
    EXPECT_EQ(Globals::PadSize, 1);
    EXPECT_EQ(Globals::FadeFrames, 20);
    EXPECT_FALSE(Globals::HDmode);
    EXPECT_EQ(Globals::LogoFile, "");
    EXPECT_EQ(Globals::StillButtonText, "");
    Pad* pad = fw::instance<Pad>();
    EXPECT_EQ(pad->Width(), 142) << "4:3 artwork";
    EXPECT_EQ(pad->Left(), main.Width - 142);
    EXPECT_EQ(pad->Top(), main.Height - 300);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Corvane could not read its settings")));

    // A changed value gives the quit something new to write. The unchanged inode and mode then
    // show that the entry was never replaced.
    Globals::LogoFile = "/changed.jpg";
    app.Event_Close();

    struct stat after {};
    ASSERT_EQ(::stat(prefsPath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "never replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_FALSE(watch.opened()) << "only regular files are opened";
    EXPECT_EQ(messages.size(), 1) << "told once";
}

// Gives each parameter a readable name for the test name.
std::string unreadableName(const ::testing::TestParamInfo<Unreadable>& info)
{
    switch (info.param) {
    case Unreadable::Folder: return "folder";
    case Unreadable::Fifo: return "fifo";
    case Unreadable::Device: return "device";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadablePrefsTest,
                         ::testing::Values(Unreadable::Folder, Unreadable::Fifo, Unreadable::Device), unreadableName);

TEST_F(PrefsFileTest, AQuitBeforeTheFileIsReadSavesNothing)
{
    // Before OpenPrefs the globals still hold their zero values, so writing them would give a file
    // of empty values.
    app.Event_Close();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(prefsPath()))) << "no first-run file of empty values";

    const Bytes stored = record(1, 2, 20, 1, 1, 4, "/l.jpg", "/s.jpg", "Logo", "Still");
    writeFile(prefsPath(), stored);
    // A second quit still writes nothing, so a file put there later keeps its bytes.
    app.Event_Close();
    EXPECT_EQ(readFile(prefsPath()), stored);
}

TEST_F(PrefsFileTest, AFirstRunFileThatCannotBeWrittenKeepsTheDefaultsButSpeedOne)
{
    {
        // The 66-byte first-run record cannot be written under the 8-byte limit. The defaults stay
        // in use except the speed, and nothing is said.
        DiskFull full;
        app.OpenPrefs();
    }

    EXPECT_EQ(Globals::TransitionType, 1);
    EXPECT_TRUE(Globals::HDmode);
    EXPECT_EQ(Globals::LogoFile, ":graphics:logo.jpg");
    EXPECT_EQ(Globals::StillButtonText, "Still");
    EXPECT_EQ(Globals::PadSize, 1);
    EXPECT_EQ(fw::instance<Pad>()->Width(), 184);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(prefsPath())));
    EXPECT_TRUE(messages.isEmpty());
}

struct FailedSave {
    const char* name;
    bool fileBefore;
    const char* message;
};

class FailedSaveTest : public PrefsFileTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaveTest, TellsThePresenterInTheRightWordsAndKeepsWhatIsThere)
{
    const Bytes old = record(1, 2, 20, 1, 1, 4, "/l.jpg", "/s.jpg", "Logo", "Still");
    if (GetParam().fileBefore)
        writeFile(prefsPath(), old);
    {
        DiskFull full;
        app.OpenPrefs();
        // The record with a 201-byte path is far larger than the 8-byte limit, so the quit's save
        // fails.
        Globals::LogoFile = "/" + Bytes(200, 'x');
        app.Event_Close();
    }

    // Without an earlier file the expectation is an empty read, which a missing file also gives.
    EXPECT_EQ(readFile(prefsPath()), GetParam().fileBefore ? old : Bytes());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(GetParam().message))) << messages[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedSaveTest,
    ::testing::Values(FailedSave{"earlier_file", true,
                                 "Corvane could not save its settings; the previous settings are kept."},
                      FailedSave{"first_run", false,
                                 "Corvane could not save its settings; it starts with standard settings next time."}),
    [](const ::testing::TestParamInfo<FailedSave>& param) { return std::string(param.param.name); });

TEST_F(PrefsFileTest, AnExistingFileIsReplacedWholeNeverAppended)
{
    // 500 bytes are left on disk first, so any append or untruncated write would show in the size.
    writeFile(prefsPath(), Bytes(500, 'z'));
    Globals::LogoFile = "/l.jpg";
    app.SavePrefs();
    // 16 bytes of fields, 7 for the counted "/l.jpg" and 1 for each of the three empty texts left
    // by the zeroed globals: 26 bytes.
    EXPECT_EQ(readFile(prefsPath()).size(), 16u + 7u + 1u + 1u + 1u);
}

}  // namespace
