// The main of a test executable that runs on a desktop scaled 2x by the X
// resources (Xft.dpi 192), as high-density screens are: Qt counts half as
// many pixels as the X server shows. Built into the executable in place of
// the usual main.

#include "support/gui_tests.h"
#include "support/x_resources.h"

int main(int argc, char** argv)
{
    XResources resources;
    return runGuiTests(argc, argv, {[&] { return resources.setDpi(192); }, [&] { return resources.restore(); }});
}
