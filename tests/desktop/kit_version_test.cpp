/*
 * Checks that the version text names the desktop layer and its release, the running Qt version,
 * and ends with X11 shared-memory capture.
 */
#include "desktop/KitVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(KitVersion, NamesTheLayerQtAndTheCaptureMethod)
{
    const QString version = desktop::kitVersion();
    EXPECT_TRUE(version.startsWith("Corvane desktop layer 1.0 (")) << version.toStdString();
    EXPECT_TRUE(version.contains(QStringLiteral("Qt %1").arg(qVersion()))) << version.toStdString();
    EXPECT_TRUE(version.endsWith(", X11 SHM)")) << version.toStdString();
}

}  // namespace
