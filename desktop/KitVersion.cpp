/*
 * Builds the About text from this layer's version constant, the running Qt version and the window
 * system's capture method.
 */
#include "KitVersion.h"

#include "WindowSystem.h"

namespace desktop {
namespace {

constexpr auto kLayerVersion = "1.0";

}  // namespace

QString kitVersion()
{
    return QStringLiteral("Corvane desktop layer %1 (Qt %2, %3)")
        .arg(QString::fromLatin1(kLayerVersion), QString::fromLatin1(qVersion()),
             windowSystem().captureMethod());
}

}  // namespace desktop
