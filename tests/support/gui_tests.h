#pragma once

#include <functional>

// What a test executable does around the making of its QApplication: Qt
// reads some settings (the scale of the desktop) only then. Each returns
// false when it failed, which ends the run.
struct ApplicationSetUp {
    std::function<bool()> before;
    std::function<bool()> after;
};

// Runs the tests with one QApplication on X11 for the whole run, a private
// configuration folder, and both test monitors on before each test.
int runGuiTests(int argc, char** argv, const ApplicationSetUp& setUp = {});
