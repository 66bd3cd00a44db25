#pragma once

namespace desktop {

// Whether a compositing manager runs on the display, asked afresh each time:
// one may start or stop while the program runs.
bool compositorRunning();

}  // namespace desktop
