// The main of every test executable that needs nothing special of Qt.

#include "support/gui_tests.h"

int main(int argc, char** argv) { return runGuiTests(argc, argv); }
