#pragma once

#include <exception>
#include <functional>
#include <string>

namespace fw {

// Runs program code that an event triggered. A failure that nothing in the
// program caught stops here, at the event-dispatch boundary, and goes to the
// unhandled-failure handler instead of unwinding through Qt's event loop.
// Returns false when the code failed.
bool dispatch(const std::function<void()>& handler);

// What the unhandled-failure handler does with a failure. The default tells the
// user what failed in a message box and then ends the program without running
// the application's Close event. Tests replace it.
using UnhandledFailureHandler = std::function<void(const std::string& what)>;
void setUnhandledFailureHandler(UnhandledFailureHandler handler);
void resetUnhandledFailureHandler();

// Describes and reports the failure that is being handled (call from a catch block).
void reportUnhandledFailure(std::exception_ptr failure);

}  // namespace fw
