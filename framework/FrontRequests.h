#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <string>

namespace fw {

// The local socket on which the running copy of the program hears a later
// copy ask it to come to the front. The whole exchange is one short request
// and one short reply; a peer of another user, one that sends anything else
// or one that keeps silent is dropped without an answer.
class FrontRequestListener : public QObject {
public:
    // Listens on a socket made at `path`, replacing whatever a copy that was
    // killed left there; `bringToFront` runs for each request. Check listening().
    FrontRequestListener(const std::string& path, std::function<void()> bringToFront);
    ~FrontRequestListener() override;

    bool listening() const { return m_socket >= 0; }

private:
    void acceptWaiting();

    std::string m_path;
    std::function<void()> m_bringToFront;
    int m_socket = -1;
    int m_peers = 0;
};

// Asks the copy listening at `path` to come to the front. True once it has
// answered that it did; false when nothing listens there, the listener is not
// the same user, or no answer came by `deadline`.
bool askToComeToFront(const std::string& path, std::chrono::steady_clock::time_point deadline);

}  // namespace fw
