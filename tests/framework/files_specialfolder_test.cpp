/*
 * Tests how fw::SpecialFolder finds the preferences, application and resources folders. The
 * preferences cases run with HOME pointed at a scratch folder and XDG_CONFIG_HOME set for each
 * case by a ScopedEnvironment, whose destructor puts the variable back before the next case
 * starts. The resources test points the application folder at scratch folders through
 * setApplicationFolderForTesting and passes an empty path to it at the end, so later tests do not
 * keep the scratch folder.
 */
#include "framework/ApplicationFolderForTesting.h"
#include "framework/SpecialFolder.h"
#include "files_scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
    {
        // The old value is copied into a string before setenv, because the pointer getenv returned
        // may not stay valid once the variable changes.
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        // With no old value the variable is removed rather than set to an empty string, so a
        // variable that was unset before the test is unset after it.
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SpecialFolderPreferences, IsTheXdgConfigFolderMadeWhenMissing)
{
    ScratchFolder scratch;
    const std::string home = scratch.makeFolder("home");
    ScopedEnvironment homeVariable("HOME", home);
    struct Case {
        std::string configHome;
        std::string expected;
    };
    // An absolute folder that does not exist yet is made; a trailing slash is dropped from the
    // result; an empty value and a relative one both fall back to HOME plus "/.config".
    for (const auto& c : {Case{scratch / "new/config", scratch / "new/config"},
                          Case{scratch / "trailing/", scratch / "trailing"},
                          Case{"", home + "/.config"},
                          Case{"relative/config", home + "/.config"}}) {
        ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
        const auto folder = fw::SpecialFolder::Preferences();
        ASSERT_TRUE(folder) << c.configHome;
        EXPECT_EQ(folder->AbsolutePath(), c.expected) << c.configHome;
        EXPECT_TRUE(folder->Directory()) << c.configHome;
    }
    // Only the folder the first case made is checked; masking with 0777 keeps the permission bits
    // and drops the file-type bits, and 0700 means only the owner may enter.
    struct stat info {};
    ASSERT_EQ(::stat((scratch / "new/config").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SpecialFolderPreferences, IsNilWhenTheFolderCannotBeMade)
{
    ScratchFolder scratch;
    // The path runs through a regular file, so no folder can be made there and Preferences gives
    // null.
    ScopedEnvironment configHome("XDG_CONFIG_HOME", scratch.write("a-file", "x") + "/config");
    EXPECT_EQ(fw::SpecialFolder::Preferences(), nullptr);
}

TEST(SpecialFolderApplication, IsTheParentOfTheExecutablesFolder)
{
    const auto folder = fw::SpecialFolder::ApplicationFolder();
    ASSERT_TRUE(folder);
    // canonical resolves the /proc/self/exe link to the running test binary; the first parent_path
    // drops the file name, the second drops the folder holding it.
    EXPECT_EQ(folder->AbsolutePath(),
              std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().string());
}

TEST(SpecialFolderResources, IsTheResourcesFolderBesideTheApplicationOrNil)
{
    ScratchFolder scratch;
    // The folder has no Resources entry yet, so null is expected until the next line makes one.
    fw::setApplicationFolderForTesting(scratch.makeFolder("with"));
    EXPECT_EQ(fw::SpecialFolder::Resources(), nullptr);
    scratch.makeFolder("with/Resources");
    const auto resources = fw::SpecialFolder::Resources();
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->AbsolutePath(), scratch / "with/Resources");

    fw::setApplicationFolderForTesting(scratch.makeFolder("file"));
    // An entry named Resources that is a file, not a folder, still gives null.
    scratch.write("file/Resources", "not a folder");
    EXPECT_EQ(fw::SpecialFolder::Resources(), nullptr);
    fw::setApplicationFolderForTesting("");
}

}  // namespace
