/*
 * Checks FolderItem. Paths resolve in three forms: colon paths under the application folder,
 * absolute slash paths, and file URLs. Items lead to a child, a parent and a name. Only regular
 * files are ever opened. CreateBinaryFile writes through a replacement file: new bytes go to a
 * separate file and take the target's place only when Close succeeds, so a dropped stream or a
 * failed write leaves the old file whole. Each FolderItemTest points the application folder at a
 * scratch "app" folder holding graphics/logo.jpg, and clears that setting afterwards.
 */
#include "framework/ApplicationFolderForTesting.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/ReplacementFile.h"
#include "files_scratch.h"
#include "support/open_watch.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace std::string_literals;

// The three results of resolving a path: no item at all, an item for a path that does not exist,
// and an item that exists.
enum class Outcome { Nil, Missing, Exists };

// Gives the outcome as text, so a failed comparison prints readable names.
std::string describe(Outcome outcome)
{
    return outcome == Outcome::Nil ? "nil" : outcome == Outcome::Missing ? "missing" : "exists";
}

// A null pointer means Nil. Otherwise Exists() chooses between Exists and Missing.
Outcome outcomeOf(const fw::FolderItemPtr& item)
{
    return !item ? Outcome::Nil : item->Exists() ? Outcome::Exists : Outcome::Missing;
}

// An application folder in a scratch folder, with graphics/logo.jpg in it.
class FolderItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        appFolder = scratch.makeFolder("app");
        scratch.write("app/graphics/logo.jpg", "not really a picture");
        // Colon paths resolve against this folder. TearDown sets it back to "" so the setting does
        // not outlast the test.
        fw::setApplicationFolderForTesting(appFolder);
    }
    void TearDown() override { fw::setApplicationFolderForTesting(""); }

    ScratchFolder scratch;
    std::string appFolder;
};

TEST_F(FolderItemTest, GetFolderItemResolvesToNilMissingOrExisting)
{
    scratch.write("caf\xe9.jpg", "x");
    struct Case {
        std::string path;
        Outcome outcome;
        std::string absolutePath;  // where there is an item
    };
    const std::string app = appFolder;
    // The table shows the rules. A missing last part gives Missing, but a missing folder above it
    // gives Nil. Empty parts, ".", "..", and a slash inside a colon path all give Nil. Repeated
    // and trailing slashes in an absolute path are dropped. Relative slash paths and an embedded
    // zero byte give Nil. Bytes that are not UTF-8 are kept.
    const std::vector<Case> cases = {
        {"", Outcome::Nil, ""},
        {":graphics:logo.jpg", Outcome::Exists, app + "/graphics/logo.jpg"},
        {":graphics:still.jpg", Outcome::Missing, app + "/graphics/still.jpg"},
        {":graphics:", Outcome::Exists, app + "/graphics"},
        {":", Outcome::Exists, app},
        {":nofolder:x.jpg", Outcome::Nil, ""},
        {":graphics:\xff.jpg", Outcome::Missing, app + "/graphics/\xff.jpg"},
        {"::graphics:logo.jpg", Outcome::Nil, ""},
        {":graphics::logo.jpg", Outcome::Nil, ""},
        {":..:app:graphics:logo.jpg", Outcome::Nil, ""},
        {":graphics:..:graphics:logo.jpg", Outcome::Nil, ""},
        {":.:graphics", Outcome::Nil, ""},
        {":graphics/logo.jpg", Outcome::Nil, ""},
        {app + "/graphics/logo.jpg", Outcome::Exists, app + "/graphics/logo.jpg"},
        {scratch.path() + "//app///graphics/logo.jpg/", Outcome::Exists, app + "/graphics/logo.jpg"},
        {app + "/graphics/missing.jpg", Outcome::Missing, app + "/graphics/missing.jpg"},
        {app + "/nofolder/x.jpg", Outcome::Nil, ""},
        {app + "/graphics/logo.jpg/x", Outcome::Nil, ""},
        {scratch / "caf\xe9.jpg", Outcome::Exists, scratch / "caf\xe9.jpg"},
        {"/", Outcome::Exists, "/"},
        {"graphics/logo.jpg", Outcome::Nil, ""},
        {"logo.jpg", Outcome::Nil, ""},
        {app + "/graphics/lo\0go.jpg"s, Outcome::Nil, ""},
    };
    for (const auto& c : cases) {
        const auto item = fw::GetFolderItem(c.path, 0);
        EXPECT_EQ(describe(outcomeOf(item)), describe(c.outcome)) << c.path;
        // AbsolutePath is checked only where an item came back.
        if (item) {
            EXPECT_EQ(item->AbsolutePath(), c.absolutePath) << c.path;
        }
    }
    // The same existing file asked for with 1 as the second argument gives nullptr.
    EXPECT_EQ(fw::GetFolderItem(app + "/graphics/logo.jpg", 1), nullptr);
}

TEST_F(FolderItemTest, ChildParentAndName)
{
    const auto graphics = fw::GetFolderItem(":graphics:");
    ASSERT_TRUE(graphics && graphics->Directory());
    EXPECT_EQ(graphics->Name(), "graphics");
    EXPECT_EQ(graphics->Parent()->AbsolutePath(), appFolder);
    // The root has no parent, and its name is "/" itself.
    EXPECT_EQ(fw::GetFolderItem("/")->Parent(), nullptr);
    EXPECT_EQ(fw::GetFolderItem("/")->Name(), "/");

    // Child may name an entry that does not exist yet. Child of a missing item or of a file gives
    // nullptr, and so do the names "", ".", ".." and any name holding "/".
    const auto missing = graphics->Child("n\xe9w.jpg");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->Exists());
    EXPECT_EQ(missing->Name(), "n\xe9w.jpg");
    EXPECT_EQ(missing->Child("x"), nullptr);
    EXPECT_EQ(graphics->Child("logo.jpg")->Child("x"), nullptr);
    for (const std::string bad : {"", ".", "..", "a/b"})
        EXPECT_EQ(graphics->Child(bad), nullptr) << bad;
}

TEST_F(FolderItemTest, ItemFromUrlKeepsThePathBytes)
{
    scratch.write("caf\xe9.jpg", "x");
    // The URL escapes the byte as %E9. The item's path must hold that single raw byte, not some
    // other encoding of it.
    const QString url = "file://" + QString::fromLatin1(scratch.path().c_str()) + "/caf%E9.jpg";
    const auto item = fw::folderItemFromUrl(QUrl(url));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->AbsolutePath(), scratch / "caf\xe9.jpg");
    EXPECT_TRUE(item->Exists());
    // A URL that is not a file URL gives no item.
    EXPECT_EQ(fw::folderItemFromUrl(QUrl("https://example.org/logo.jpg")), nullptr);
}

TEST_F(FolderItemTest, OpenAsBinaryFileThrowsForWhatIsNoReadableFile)
{
    // The FIFO exists but is no regular file. It throws NilObjectException just as the missing
    // path and the folder do.
    ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);
    for (const std::string name : {"missing", "app", "fifo"}) {
        const auto item = fw::GetFolderItem(scratch / name);
        ASSERT_TRUE(item) << name;
        EXPECT_THROW(item->OpenAsBinaryFile(false), fw::NilObjectException) << name;
    }
}

// A stored path may name a FIFO or a device (a serial port, a watchdog):
// opening one can block, take a terminal or set the device off.
TEST_F(FolderItemTest, OnlyRegularFilesAreEverOpened)
{
    // The regular file is opened first. That open shows the watch can see one, so the later
    // `opened()` results of false carry weight.
    const std::string regular = scratch.write("prefs", "\x00\x01");
    const std::string fifo = scratch / "fifo";
    const std::string device = scratch / "device";
    const std::string linkToFifo = scratch / "link";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link to the FIFO checks that the kind of file is judged after the link is followed.
    ASSERT_EQ(::symlink(fifo.c_str(), linkToFifo.c_str()), 0);
    // Making a device node can fail for lack of rights. Its case is then left out, and the test
    // reports a skip only after the other cases have run.
    const bool haveDevice = makeNullDevice(device);

    {
        OpenWatch watch(regular);
        fw::GetFolderItem(regular)->OpenAsBinaryFile(false)->Close();
        EXPECT_TRUE(watch.opened()) << "the watch sees a regular file's open";
    }
    for (const std::string& path : {fifo, linkToFifo, device}) {
        if (path == device && !haveDevice)
            continue;
        OpenWatch watch(path);
        const auto item = fw::GetFolderItem(path);
        ASSERT_TRUE(item && item->Exists()) << path;
        // Read-only opening, read-write opening and OpenAsPicture must all refuse the path without
        // ever opening it.
        EXPECT_THROW(item->OpenAsBinaryFile(false), fw::NilObjectException) << path;
        EXPECT_THROW(item->OpenAsBinaryFile(true), fw::NilObjectException) << path;
        EXPECT_EQ(item->OpenAsPicture(), nullptr) << path;
        EXPECT_FALSE(watch.opened()) << path;
    }
    if (!haveDevice)
        GTEST_SKIP() << "this user cannot make device nodes; the device case did not run";
}

TEST_F(FolderItemTest, CreateBinaryFileThrowsWhereNoFileCanBeMade)
{
    // The items are made while both folders exist. Then one folder is removed and the other is
    // replaced by a plain file, so CreateBinaryFile meets the changed disk only when it is called.
    scratch.makeFolder("gone");
    scratch.makeFolder("becomes-a-file");
    const auto inRemovedFolder = fw::GetFolderItem(scratch / "gone/prefs");
    const auto underAFile = fw::GetFolderItem(scratch / "becomes-a-file/prefs");
    const auto aFolder = fw::GetFolderItem(appFolder);
    ASSERT_TRUE(inRemovedFolder && underAFile && aFolder);
    std::filesystem::remove(scratch / "gone");
    std::filesystem::remove(scratch / "becomes-a-file");
    scratch.write("becomes-a-file", "plain file");

    EXPECT_THROW(inRemovedFolder->CreateBinaryFile("CVpref"), fw::NilObjectException);
    EXPECT_THROW(underAFile->CreateBinaryFile("CVpref"), fw::NilObjectException);
    EXPECT_THROW(aFolder->CreateBinaryFile("CVpref"), fw::NilObjectException);
}

// The preferences file: an old version is on disk when each write starts.
class ReplaceFileTest : public ::testing::Test {
protected:
    // The target gets mode 0640 so a test can check that the replacement keeps it.
    void SetUp() override
    {
        scratch.makeFolder("prefs");
        path = scratch.write("prefs/Corvane Prefs", oldBytes);
        ::chmod(path.c_str(), 0640);
        item = fw::GetFolderItem(path);
    }
    // The old bytes must be intact and "prefs" must hold a single entry, so no temporary file is
    // left beside the target.
    void expectOldFileOnly()
    {
        EXPECT_EQ(ScratchFolder::read(path), oldBytes);
        EXPECT_EQ(scratch.entryCount("prefs"), 1u);
    }

    // The old bytes are longer than any new content. A write in place that failed to truncate
    // would leave a tail and fail the comparison.
    const std::string oldBytes = "the old preferences, longer than the new ones";
    ScratchFolder scratch;
    std::string path;
    fw::FolderItemPtr item;
};

TEST_F(ReplaceFileTest, CloseReplacesTheWholeFileAndKeepsItsPermissions)
{
    auto out = item->CreateBinaryFile("CVpref");
    out->WritePString("new");
    // Until Close, the target still holds the old bytes.
    EXPECT_EQ(ScratchFolder::read(path), oldBytes);
    out->Close();
    EXPECT_EQ(ScratchFolder::read(path), "\x03new");
    EXPECT_EQ(scratch.entryCount("prefs"), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ReplaceFileTest, StreamDroppedWithoutCloseLeavesTheOldFile)
{
    // The stream is destroyed without Close. The target must keep its old bytes and no temporary
    // file may remain.
    item->CreateBinaryFile("CVpref")->WritePString("never committed");
    expectOldFileOnly();
}

TEST_F(ReplaceFileTest, FailedWriteThrowsOnCloseAndLeavesTheOldFile)
{
    // A file-size limit makes the write fail as a full disk would.
    rlimit saved {};
    // The current limit and the SIGXFSZ handler are saved for restoring. SIGXFSZ is ignored so an
    // oversized write returns an error rather than ending the process. 201 bytes cannot fit under
    // the 16-byte limit.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    auto out = item->CreateBinaryFile("CVpref");
    out->WritePString(std::string(200, 'x'));
    // The failed write shows at Close, which throws IOException.
    EXPECT_THROW(out->Close(), fw::IOException);

    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler are restored before the checks, so later file work in this process
    // is not cut short.
    std::signal(SIGXFSZ, previousHandler);
    expectOldFileOnly();
}

TEST_F(ReplaceFileTest, SymbolicLinkStaysAndItsTargetIsReplaced)
{
    const std::string link = scratch / "link";
    // Writing through the link replaces the file it points to, and the link itself stays a link.
    std::filesystem::create_symlink(path, link);
    auto out = fw::GetFolderItem(link)->CreateBinaryFile("CVpref");
    out->WriteShort(7);
    out->Close();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ScratchFolder::read(path), "\x00\x07"s);
}

TEST_F(ReplaceFileTest, ARelativeLinkToAMissingFileIsWrittenWhereItPoints)
{
    scratch.makeFolder("dotfiles");
    const std::string link = scratch / "prefs/relative";
    // The relative target resolves from the link's own folder to dotfiles/prefs. That file does
    // not exist yet and is made there, and the link's text stays unchanged.
    std::filesystem::create_symlink("../dotfiles/prefs", link);
    auto out = fw::GetFolderItem(link)->CreateBinaryFile("CVpref");
    out->WriteShort(7);
    out->Close();
    EXPECT_EQ(std::filesystem::read_symlink(link), "../dotfiles/prefs");
    EXPECT_EQ(ScratchFolder::read(scratch / "dotfiles/prefs"), "\x00\x07"s);
}

TEST_F(ReplaceFileTest, ANewFileIsPrivateWhateverTheUmask)
{
    // With umask 0, a mode taken from the umask would let others read the file, yet the new file
    // must come out as 0600.
    const mode_t saved = ::umask(0);
    auto out = fw::GetFolderItem(scratch / "prefs/new")->CreateBinaryFile("CVpref");
    out->WriteShort(7);
    out->Close();
    ::umask(saved);
    struct stat info {};
    ASSERT_EQ(::stat((scratch / "prefs/new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A save cut short by a kill leaves its temporary file; one still being
// written belongs to a live save and stays.
TEST_F(ReplaceFileTest, LeftoversAreRemovedButNotTheFileOfASaveUnderWay)
{
    // This save has written but not closed, so its temporary file sits in "prefs" beside the
    // target.
    auto underWay = item->CreateBinaryFile("CVpref");
    underWay->WritePString("new");
    // A file named like a temporary file of the target, as a save ended by a kill would leave.
    const std::string leftover = scratch.write("prefs/Corvane Prefs.k1LLed00.new", "left by a kill");

    fw::ReplacementFile::removeLeftovers(path);

    EXPECT_FALSE(std::filesystem::exists(leftover));
    // removeLeftovers deleted the stale file but kept the one still being written. Close then uses
    // that file to replace the target, which brings "prefs" back to one entry.
    EXPECT_EQ(scratch.entryCount("prefs"), 2u) << "the target and the save under way";
    underWay->Close();
    EXPECT_EQ(ScratchFolder::read(path), "\x03new");
    EXPECT_EQ(scratch.entryCount("prefs"), 1u);
}

}  // namespace
