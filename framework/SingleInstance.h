#pragma once

#include <functional>
#include <memory>
#include <string>

namespace fw {

class FrontRequestListener;

// One copy of the program per user and X display. The first copy holds a
// lock for its whole life, which the kernel lets go of however the process
// ends (kill -9 included), and listens beside it for later copies; a later
// copy asks the first to come to the front and ends.
class SingleInstance {
public:
    // Claims `display` (the DISPLAY variable) for this copy, or asks the copy
    // that holds it to come to the front. `bringToFront` runs whenever a
    // later copy asks this one. Where no lock can be had, or the copy that
    // holds it does not answer within a few seconds, this copy runs anyway,
    // unguarded, and says so on standard error: the presenter is never left
    // without a pad.
    SingleInstance(const std::string& display, std::function<void()> bringToFront);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Another copy holds the display and has come to the front: this one ends.
    bool anotherCopyAnswered() const { return m_anotherCopyAnswered; }

private:
    int m_lock = -1;
    std::unique_ptr<FrontRequestListener> m_listener;
    bool m_anotherCopyAnswered = false;
};

// The part of the lock's and the socket's names that tells displays apart:
// the display without its screen number (":0.1" and ":0" are one display),
// with no slash in it.
std::string displayKey(const std::string& display);

}  // namespace fw
