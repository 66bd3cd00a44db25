#pragma once

#include <QImage>

namespace artgen {

// The first-run pictures for the Logo and Still inputs, at 1920x1080: the
// name on a dark gradient, and a calm "Please stand by".
QImage paintLogo();
QImage paintStill();

}  // namespace artgen
