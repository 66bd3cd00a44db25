// Which lock a copy of the program takes: one per X display, whatever screen
// DISPLAY names, in a folder nobody else may enter.

#include "framework/RuntimeFolder.h"
#include "framework/SingleInstance.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The screen suffix after the display number is dropped while dots in a host name stay, and each
// slash becomes an underscore, so "host.example:2.0" gives "host.example:2" and a socket path
// cannot add folders to the lock's name.
TEST(SingleInstanceTest, ScreensOfOneDisplayShareAKeyAndNoKeyHoldsASlash)
{
    const struct {
        const char* display;
        const char* key;
    } cases[] = {
        {":0", ":0"},
        {":0.0", ":0"},
        {":0.1", ":0"},
        {":10", ":10"},
        {"host.example:2.0", "host.example:2"},
        {"/tmp/launch/org.x:0", "_tmp_launch_org.x:0"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::displayKey(c.display), c.key) << c.display;
}

class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before any case runs if the temporary folder could not
        // be made.
        ASSERT_TRUE(folder.isValid());
        // The value is copied now because the cases change XDG_RUNTIME_DIR; TearDown sets it back,
        // or unsets it if it was unset.
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        saved = before ? std::optional<std::string>(before) : std::nullopt;
    }
    void TearDown() override
    {
        if (saved)
            ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    QTemporaryDir folder;
    std::optional<std::string> saved;
};

TEST_F(RuntimeFolderTest, OnlyAFolderClosedToOthersIsUsedElseTheUsersOwnInTmp)
{
    const std::string path = folder.path().toStdString();
    // The fallback is named by the effective user id, e.g. "/tmp/corvane-1000" for uid 1000.
    const std::string own = "/tmp/corvane-" + std::to_string(::geteuid());
    // Only an existing absolute folder with mode 0700 is used; any access for group or others, a
    // relative path, a missing folder or an unset variable all give the fallback.
    const struct {
        const char* name;
        const char* runtime;
        mode_t mode;
        std::string expected;
    } cases[] = {
        {"private", path.c_str(), 0700, path},
        {"readable by others", path.c_str(), 0755, own},
        {"open to all", path.c_str(), 0777, own},
        {"relative", "runtime", 0700, own},
        {"missing", "/nonexistent/runtime", 0700, own},
        {"unset", nullptr, 0700, own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is set in every case because the previous case's chmod stays on the same
        // folder.
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if (c.runtime)
            ::setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(fw::privateRuntimeFolder(), c.expected);
        // Whenever the fallback is chosen it must exist with mode 0700; lstat reports on a link at
        // that path itself rather than on its target.
        if (c.expected == own) {
            struct stat info {};
            ASSERT_EQ(::lstat(own.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }
    }
}

}  // namespace
