// What a start and a quit do to every file in the settings folder, and to the
// files its links lead to: nothing of the presenter's is lost or overwritten,
// nothing is written through a link that is not the settings file's own, a
// new file is private to the user while an existing one keeps its mode, and
// the presenter is told once.

#include "prefs_bytes.h"
#include "program_fixture.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each name in a folder with what it is: "file <mode>:<bytes>",
// "link:<where it points>" or "folder".
using Contents = std::map<std::string, std::string>;

Contents contentsOf(const std::string& folder)
{
    Contents contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        struct stat info {};
        ::lstat(path.c_str(), &info);
        std::string& seen = contents[entry.path().filename().string()];
        if (S_ISLNK(info.st_mode)) {
            seen = "link:" + fs::read_symlink(entry.path()).string();
        } else if (S_ISDIR(info.st_mode)) {
            seen = "folder";
        } else {
            std::ifstream in(path, std::ios::binary);
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", unsigned(info.st_mode & 07777));
            seen = "file " + std::string(mode) + ":" + std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return contents;
}

// Where an entry lives: the settings folder, or a folder beside it that the
// program has no business writing in (another file, a dotfiles repository).
enum class In { Settings, Elsewhere };

struct Entry {
    In in;
    std::string name;
    // "file:<bytes>", "link:<target>" (a target "@/x" is x in the other
    // folder) or "folder"; in the changes after the run, the whole
    // description with the mode, or empty for an entry that is gone.
    std::string what;
};

struct FolderCase {
    const char* name;
    std::vector<Entry> before;
    std::vector<Entry> changes;
    int messages;
    const char* told;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

const Bytes kStored = record(10, 40, 20, 1, 1, 4, "/l.jpg", "/s.jpg", "A", "B");
const Bytes kCut = kStored.substr(0, 20);
// What a quit saves after the cut file: the fields it lost take their
// first-run values.
const Bytes kSavedAfterCut = record(10, 40, 20, 1, 1, 4, ":graphics:logo.jpg", ":graphics:still.jpg", "Logo", "Still");
const Bytes kLonger = kStored + "and bytes past the record";
// The first run on the 1280x800 main screen: the small pad at 1096,500.
const Bytes kFirstRun = record(1096, 500, 20, 1, 1, 4, ":graphics:logo.jpg", ":graphics:still.jpg", "Logo", "Still");

std::string file(const Bytes& bytes) { return "file:" + bytes; }
std::string privateFile(const Bytes& bytes) { return "file 0600:" + bytes; }
std::string link(const std::string& target) { return "link:" + target; }

const FolderCase kCases[] = {
    {"cut_file",
     {{In::Settings, "Corvane Prefs", file(kCut)}},
     {{In::Settings, "Corvane Prefs", "file 0666:" + kSavedAfterCut},
      {In::Settings, "Corvane Prefs.damaged", privateFile(kCut)}},
     1,
     "\"Corvane Prefs.damaged\""},
    {"file_longer_than_the_record",
     {{In::Settings, "Corvane Prefs", file(kLonger)}},
     {{In::Settings, "Corvane Prefs", "file 0666:" + kStored},
      {In::Settings, "Corvane Prefs.damaged", privateFile(kLonger)}},
     1,
     "\"Corvane Prefs.damaged\""},
    {"earlier_copy_there",
     {{In::Settings, "Corvane Prefs", file(kCut)}, {In::Settings, "Corvane Prefs.damaged", file("an earlier copy")}},
     {{In::Settings, "Corvane Prefs", "file 0666:" + kSavedAfterCut},
      {In::Settings, "Corvane Prefs.damaged-2", privateFile(kCut)}},
     1,
     "\"Corvane Prefs.damaged-2\""},
    {"copy_name_links_to_a_file",
     {{In::Settings, "Corvane Prefs", file(kCut)},
      {In::Settings, "Corvane Prefs.damaged", link("@/victim")},
      {In::Elsewhere, "victim", file("not the program's")}},
     {{In::Settings, "Corvane Prefs", "file 0666:" + kSavedAfterCut},
      {In::Settings, "Corvane Prefs.damaged-2", privateFile(kCut)}},
     1,
     "\"Corvane Prefs.damaged-2\""},
    {"copy_name_links_nowhere",
     {{In::Settings, "Corvane Prefs", file(kCut)}, {In::Settings, "Corvane Prefs.damaged", link("@/nothing")}},
     {{In::Settings, "Corvane Prefs", "file 0666:" + kSavedAfterCut},
      {In::Settings, "Corvane Prefs.damaged-2", privateFile(kCut)}},
     1,
     "\"Corvane Prefs.damaged-2\""},
    {"settings_link_to_a_missing_file",
     {{In::Settings, "Corvane Prefs", link("@/Corvane Prefs")}},
     {{In::Elsewhere, "Corvane Prefs", privateFile(kFirstRun)}},
     0,
     ""},
    {"settings_link_into_a_missing_folder",
     {{In::Settings, "Corvane Prefs", link("@/gone/Corvane Prefs")}},
     {},
     1,
     "whose folder does not exist"},
    {"leftovers_of_killed_saves",
     {{In::Settings, "Corvane Prefs", file(kStored)},
      {In::Settings, "Corvane Prefs.Ab3dEf9h.new", file("left by a kill")},
      {In::Settings, "Corvane Prefs.zzzzzzzz.new", file("left by another kill")},
      {In::Settings, "Corvane Prefs.short.new", file("not one of ours")},
      {In::Settings, "Corvane Prefs.Ab3dEf9h.new.bak", file("not one of ours either")},
      {In::Settings, "Corvane Prefs.Qq1Qq1Qq.new", link("@/victim")},
      {In::Elsewhere, "victim", file("not the program's")}},
     {{In::Settings, "Corvane Prefs.Ab3dEf9h.new", ""}, {In::Settings, "Corvane Prefs.zzzzzzzz.new", ""}},
     0,
     ""},
};

// Runs under umask 000, as some desktops start programs: what the program
// makes private is private by its own doing.
class PrefsFolderTest : public ProgramTest, public testing::WithParamInterface<FolderCase> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(elsewhere.isValid());
        m_umask = ::umask(0);
    }
    void TearDown() override
    {
        ::umask(m_umask);
        ProgramTest::TearDown();
    }

    std::string folderOf(In in) const { return in == In::Settings ? configPath() : elsewhere.path().toStdString(); }
    std::string withFolders(std::string what) const
    {
        if (what.rfind("link:@/", 0) == 0)
            what.replace(5, 1, folderOf(In::Elsewhere));
        return what;
    }

    void make(const Entry& entry) const
    {
        const std::string path = folderOf(entry.in) + "/" + entry.name;
        const std::string what = withFolders(entry.what);
        if (what.rfind("link:", 0) == 0)
            fs::create_symlink(what.substr(5), path);
        else if (what == "folder")
            fs::create_directory(path);
        else
            std::ofstream(path, std::ios::binary) << what.substr(5);
    }

    QTemporaryDir elsewhere;
    TestApp app;

private:
    mode_t m_umask = 0;
};

TEST_P(PrefsFolderTest, AStartAndAQuitLoseNothingAndWriteOnlyTheirOwnFiles)
{
    const FolderCase& c = GetParam();
    for (const Entry& entry : c.before)
        make(entry);
    std::map<In, Contents> expected{{In::Settings, contentsOf(folderOf(In::Settings))},
                                    {In::Elsewhere, contentsOf(folderOf(In::Elsewhere))}};
    for (const Entry& change : c.changes) {
        if (change.what.empty())
            expected[change.in].erase(change.name);
        else
            expected[change.in][change.name] = withFolders(change.what);
    }

    app.OpenPrefs();
    app.Event_Close();

    EXPECT_EQ(contentsOf(folderOf(In::Settings)), expected[In::Settings]);
    EXPECT_EQ(contentsOf(folderOf(In::Elsewhere)), expected[In::Elsewhere]);
    ASSERT_EQ(messages.size(), c.messages) << messages.join(QLatin1Char('\n')).toStdString();
    if (c.messages > 0) {
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.told))) << messages[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsFolderTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

// A second damaged file in a later run keeps the first one's copy.
TEST_F(PrefsFolderTest, EachDamagedFileGetsACopyOfItsOwn)
{
    const std::string prefs = configPath() + "/Corvane Prefs";
    std::vector<Bytes> damaged;
    for (int run = 0; run < 3; ++run) {
        damaged.push_back(kStored.substr(0, std::size_t(5 + run)));
        std::ofstream(prefs, std::ios::binary | std::ios::trunc) << damaged.back();
        app.OpenPrefs();
        app.Event_Close();
    }

    const Contents contents = contentsOf(configPath());
    EXPECT_EQ(contents.at("Corvane Prefs.damaged"), privateFile(damaged[0]));
    EXPECT_EQ(contents.at("Corvane Prefs.damaged-2"), privateFile(damaged[1]));
    EXPECT_EQ(contents.at("Corvane Prefs.damaged-3"), privateFile(damaged[2]));
    EXPECT_EQ(contents.size(), 4u);
    EXPECT_EQ(messages.size(), 3) << "told once a run";
}

}  // namespace
