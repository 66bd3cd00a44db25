#pragma once

namespace fw {

// Lets pending paints and timers run from inside a long handler. User input
// waits for the handler to end, so a press never runs inside another.
void yieldToEventLoop();

}  // namespace fw
