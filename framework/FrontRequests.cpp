/*
 * Implements a single-instance handshake over a Unix stream socket. The running copy listens at a
 * path and hands each connection from the same user to a Peer, which reads exactly the request
 * bytes and then replies. A later copy's askToComeToFront connects, checks the listener's user,
 * sends the request and waits until a deadline for the exact reply. A Peer reports through a
 * callback that lowers the listener's peer count and, on a whole request, runs bringToFront. Peers
 * are children of the listener and delete themselves once finished.
 */
#include "FrontRequests.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fw {
namespace {

constexpr std::string_view request = "front\n";
constexpr std::string_view reply = "done\n";
// A peer has this long to send its request.
constexpr int peerTimeoutMs = 2000;
// Peers served at once; one more is dropped at once, so that peers which
// connect and keep silent cannot use up the program's file descriptors.
constexpr int peerLimit = 8;

bool addressFor(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // sun_path must keep a terminating NUL, so a path as long as the buffer is refused; the zeroed
    // address supplies the NUL.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

bool peerIsThisUser(int socket)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    // SO_PEERCRED gives the uid of the other end, and both sides require it to equal this
    // process's effective uid.
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
}

// One connected peer, read a few bytes at a time until its request is whole.
class Peer : public QObject {
public:
    Peer(int socket, std::function<void(bool asked)> finished, QObject* parent)
        : QObject(parent), m_socket(socket), m_finished(std::move(finished)),
          m_notifier(new QSocketNotifier(socket, QSocketNotifier::Read, this))
    {
        connect(m_notifier, &QSocketNotifier::activated, this, &Peer::read);
        // The timer uses this Peer as its context, so it cannot fire after deletion, and finish
        // ignores it once the request has already ended.
        QTimer::singleShot(peerTimeoutMs, this, [this] { finish(false); });
    }

    ~Peer() override
    {
        // After finish the socket is closed and marked -1, so only a Peer destroyed mid-request,
        // for example with its listener, closes it here.
        if (m_socket < 0)
            return;
        delete m_notifier;
        ::close(m_socket);
    }

private:
    void read()
    {
        char bytes[request.size()];
        // Asks for no more than the bytes still missing, so a peer cannot push data beyond the
        // request into the buffer.
        const ssize_t count = ::recv(m_socket, bytes, request.size() - m_received.size(), MSG_DONTWAIT);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (count <= 0) {
            finish(false);
            return;
        }
        m_received.append(bytes, size_t(count));
        // Any byte that departs from the request ends the exchange at once: "fr" then "ont\n"
        // completes it, while "fx" is dropped.
        if (!request.starts_with(m_received))
            finish(false);
        else if (m_received.size() == request.size())
            finish(true);
    }

    void finish(bool asked)
    {
        if (m_done)
            return;
        m_done = true;
        m_notifier->setEnabled(false);
        if (asked) {
            // The callback runs before the reply is sent, so the action has already been taken
            // when the asking copy sees the reply.
            m_finished(true);
            [[maybe_unused]] const auto sent = ::send(m_socket, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        } else {
            m_finished(false);
        }
        ::close(m_socket);
        m_socket = -1;
        deleteLater();
    }

    int m_socket;
    std::function<void(bool)> m_finished;
    QSocketNotifier* m_notifier;
    std::string m_received;
    bool m_done = false;
};

}  // namespace

FrontRequestListener::FrontRequestListener(const std::string& path, std::function<void()> bringToFront)
    : m_path(path), m_bringToFront(std::move(bringToFront))
{
    sockaddr_un address;
    if (!addressFor(path, address))
        return;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return;
    ::unlink(path.c_str());
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket, peerLimit) != 0) {
        ::close(socket);
        return;
    }
    m_socket = socket;
    auto* notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &FrontRequestListener::acceptWaiting);
}

FrontRequestListener::~FrontRequestListener()
{
    if (m_socket < 0)
        return;
    // Before the lock goes: a later copy's socket may stand here afterwards.
    ::unlink(m_path.c_str());
    ::close(m_socket);
}

void FrontRequestListener::acceptWaiting()
{
    for (;;) {
        // Accepts until the nonblocking accept fails, so every connection queued since one
        // notification is taken.
        const int peer = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (peer < 0)
            return;
        // Peers over the limit and peers of another user are closed without a reply, and the loop
        // moves on to the next waiting connection.
        if (m_peers >= peerLimit || !peerIsThisUser(peer)) {
            ::close(peer);
            continue;
        }
        ++m_peers;
        new Peer(
            peer,
            [this](bool asked) {
                --m_peers;
                if (asked)
                    m_bringToFront();
            },
            this);
    }
}

bool askToComeToFront(const std::string& path, std::chrono::steady_clock::time_point deadline)
{
    sockaddr_un address;
    if (!addressFor(path, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    bool answered = false;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        peerIsThisUser(socket) &&
        ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
        std::string received;
        char bytes[reply.size()];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd waiting{socket, POLLIN, 0};
            // One millisecond is added because the cast rounds down, so poll waits until the
            // deadline rather than just before it. An interrupted poll falls through to recv,
            // which reports EAGAIN, and the loop retries.
            if (left.count() <= 0 || (::poll(&waiting, 1, int(left.count()) + 1) < 0 && errno != EINTR))
                break;
            const ssize_t count = ::recv(socket, bytes, reply.size() - received.size(), MSG_DONTWAIT);
            if (count < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (count <= 0)
                break;
            received.append(bytes, size_t(count));
            if (received.size() == reply.size()) {
                answered = received == reply;
                break;
            }
        }
    }
    ::close(socket);
    return answered;
}

}  // namespace fw
