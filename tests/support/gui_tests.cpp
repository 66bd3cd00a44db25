#include "support/gui_tests.h"

#include "support/display.h"

#include "desktop/ModalDialogs.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class BothMonitorsEnvironment : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(setSecondaryMonitor(true)); }
};

// A test that turned the secondary monitor off and then failed must not
// leave the next test with one screen.
class MonitorRestorer : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        if (!screensMatch(true))
            setSecondaryMonitor(true);
    }
};

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer settings built into each test executable, so a run by hand
// checks the same as a run under ctest.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1:strict_init_order=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

// libdbus, loaded by Qt, keeps a buffer until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

int runGuiTests(int argc, char** argv, const ApplicationSetUp& setUp)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // The program's preferences go to $XDG_CONFIG_HOME; a test never touches
    // the user's own.
    QTemporaryDir configHome(QDir::tempPath() + QStringLiteral("/corvane-test-config-XXXXXX"));
    if (!configHome.isValid()) {
        std::fprintf(stderr, "cannot create a temporary configuration folder: %s\n",
                     qPrintable(configHome.errorString()));
        return EXIT_FAILURE;
    }
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());

    if (setUp.before && !setUp.before())
        return EXIT_FAILURE;
    QApplication app(argc, argv);
    if (setUp.after && !setUp.after())
        return EXIT_FAILURE;
    // The program's dialogs behave on the desktop as the program's start-up has them.
    desktop::watchModalDialogs();
    testing::AddGlobalTestEnvironment(new BothMonitorsEnvironment);
    testing::UnitTest::GetInstance()->listeners().Append(new MonitorRestorer);
    return RUN_ALL_TESTS();
}
