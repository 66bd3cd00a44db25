#pragma once

#include <QString>

namespace desktop {

// The version of this desktop layer and what it runs on, for the About window:
// "Corvane desktop layer 1.0 (Qt 6.4.2, X11 SHM)".
QString kitVersion();

}  // namespace desktop
