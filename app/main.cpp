/*
 * Hands the command line and Startup to the framework and returns its exit code.
 */
#include "Startup.h"

#include "framework/Application.h"

int main(int argc, char** argv) { return fw::run(argc, argv, Startup); }
