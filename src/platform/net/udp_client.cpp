/*
 * Sends one datagram and waits for one reply from the same peer, on a socket bound to a port the
 * system picks. Open() creates the socket and an eventfd; Exchange() admits one caller at a time
 * and leaves the network work to Run(), which polls both descriptors. Close() may come from
 * another thread: it sets closed_ and signals the eventfd, and the running exchange then releases
 * the descriptors. The mutex guards closed_ and busy_ but is not held while Run() works.
 * BeginExchange() and ExchangeAsync() run the same Exchange() on a worker and differ in how they
 * deliver the result.
 */
#include "platform/net/udp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/tasks/task_completion_source.h"

namespace pev::net {
namespace {

std::string ErrnoText(const char* what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

// The peer as the socket's family sees it: IPv4 peers of a dual-stack socket are mapped.
bool ToSocketAddress(const addrinfo* ai, int family, sockaddr_storage& out, socklen_t& len) {
    std::memset(&out, 0, sizeof(out));
    if (family == AF_INET) {
        // An IPv4 socket cannot address an IPv6 peer, so the caller has to try the next address.
        if (ai->ai_family != AF_INET) return false;
        std::memcpy(&out, ai->ai_addr, ai->ai_addrlen);
        len = ai->ai_addrlen;
        return true;
    }
    if (ai->ai_family == AF_INET6) {
        std::memcpy(&out, ai->ai_addr, ai->ai_addrlen);
        len = ai->ai_addrlen;
        return true;
    }
    if (ai->ai_family != AF_INET) return false;
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    v6->sin6_family = AF_INET6;
    // Both ports are in network byte order already, so no conversion is needed.
    v6->sin6_port = v4->sin_port;
    v6->sin6_addr.s6_addr[10] = 0xff;
    v6->sin6_addr.s6_addr[11] = 0xff;
    std::memcpy(&v6->sin6_addr.s6_addr[12], &v4->sin_addr, 4);
    len = sizeof(sockaddr_in6);
    return true;
}

// Compares family, port and address only. A memcmp of the whole storage could fail for the same
// peer, because flow information, scope and unused bytes may differ.
bool SameEndpoint(const sockaddr_storage& a, const sockaddr_storage& b) {
    if (a.ss_family != b.ss_family) return false;
    if (a.ss_family == AF_INET) {
        const auto& x = reinterpret_cast<const sockaddr_in&>(a);
        const auto& y = reinterpret_cast<const sockaddr_in&>(b);
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    const auto& x = reinterpret_cast<const sockaddr_in6&>(a);
    const auto& y = reinterpret_cast<const sockaddr_in6&>(b);
    return x.sin6_port == y.sin6_port &&
           std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof(in6_addr)) == 0;
}

// Returns a descriptor, or -1 with errno set. The port argument is written only on success, in
// host byte order.
int OpenBound(int family, std::uint16_t& port) {
    int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_storage addr{};
    socklen_t len = 0;
    if (family == AF_INET6) {
        // Turning V6ONLY off lets this one socket reach IPv4 peers too, through the mapped
        // addresses ToSocketAddress() builds.
        int off = 0;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof(off));
        auto& a6 = reinterpret_cast<sockaddr_in6&>(addr);
        a6.sin6_family = AF_INET6;
        a6.sin6_addr = in6addr_any;
        len = sizeof(a6);
    } else {
        auto& a4 = reinterpret_cast<sockaddr_in&>(addr);
        a4.sin_family = AF_INET;
        a4.sin_addr.s_addr = htonl(INADDR_ANY);
        len = sizeof(a4);
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
        // close() may overwrite errno, and Open() reports the bind error from it.
        int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    // The address was bound with port 0, so the system chose the port; getsockname tells which
    // one.
    sockaddr_storage bound{};
    socklen_t blen = sizeof(bound);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &blen);
    port = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                    : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    return fd;
}

}  // namespace

const char* ToString(UdpStatus status) {
    switch (status) {
        case UdpStatus::Received:
            return "Received";
        case UdpStatus::TimedOut:
            return "TimedOut";
        case UdpStatus::Closed:
            return "Closed";
        case UdpStatus::Failed:
            return "Failed";
    }
    return "Unknown";
}

// Returns null on failure and fills the error text if the caller passed a string. When both
// families fail, the text describes the IPv4 attempt, which ran last.
std::shared_ptr<UdpClient> UdpClient::Open(std::string* error) {
    std::uint16_t port = 0;
    int family = AF_INET6;
    int fd = OpenBound(AF_INET6, port);
    if (fd < 0) {
        // Hosts without IPv6 get a plain IPv4 socket.
        family = AF_INET;
        fd = OpenBound(AF_INET, port);
    }
    if (fd < 0) {
        if (error) *error = ErrnoText("Cannot bind a UDP socket", errno);
        return nullptr;
    }
    int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        if (error) *error = ErrnoText("Cannot create a wake-up handle", errno);
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<UdpClient>(new UdpClient(fd, wake, family, port));
}

UdpClient::UdpClient(int fd, int wakeFd, int family, std::uint16_t port)
    : fd_(fd), wakeFd_(wakeFd), family_(family), localPort_(port) {}

// Worker jobs hold a shared_ptr to the client, so their exchange has ended before this can run.
UdpClient::~UdpClient() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    ReleaseFds();
}

// Callers hold mutex_. Setting both to -1 makes a second call harmless, as when the destructor
// follows Close(); closing an old number again could hit a descriptor opened since.
void UdpClient::ReleaseFds() {
    if (fd_ >= 0) ::close(fd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
    fd_ = -1;
    wakeFd_ = -1;
}

void UdpClient::Close() {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
    if (busy_) {
        // The running exchange wakes up, sees the flag and releases the socket itself.
        std::uint64_t one = 1;
        // Nothing reads the counter back, so the eventfd stays readable and the wake-up is not
        // lost if Run() has yet to reach poll().
        [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof(one));
    } else {
        ReleaseFds();
    }
}

bool UdpClient::IsClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

// Blocks the calling thread until a reply, a time-out, a failure or Close(). A second call during
// a running exchange fails at once instead of queuing.
UdpExchangeResult UdpClient::Exchange(const std::string& host, std::uint16_t port,
                                      const std::vector<std::uint8_t>& payload,
                                      double timeoutSeconds) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return {UdpStatus::Closed, {}, "The socket is closed"};
        if (busy_) return {UdpStatus::Failed, {}, "An exchange is already running on this socket"};
        busy_ = true;
    }
    // Runs without the lock so that Close() and IsClosed() can get in. While busy_ is set, Close()
    // leaves the descriptors open, so Run() never works on a number that was closed and reused.
    UdpExchangeResult result = Run(host, port, payload, timeoutSeconds);
    std::lock_guard lock(mutex_);
    busy_ = false;
    if (closed_) {
        ReleaseFds();
        // A reply that arrived just before the close is still handed over; any other outcome
        // becomes Closed, whatever error the close happened to cause.
        if (result.status != UdpStatus::Received) {
            result = {UdpStatus::Closed, {}, "The socket was closed"};
        }
    }
    return result;
}

UdpExchangeResult UdpClient::Run(const std::string& host, std::uint16_t port,
                                 const std::vector<std::uint8_t>& payload, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    // Taken before the name look-up, so time spent resolving uses up the same allowance. The
    // look-up itself is not cut short by it.
    const auto deadline =
        Clock::now() + std::chrono::microseconds(static_cast<long long>(timeoutSeconds * 1e6));

    addrinfo hints{};
    hints.ai_family = family_ == AF_INET ? AF_INET : AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        return {
            UdpStatus::Failed, {}, std::string("Cannot resolve ") + host + ": " + gai_strerror(rc)};
    }
    sockaddr_storage peer{};
    socklen_t peerLen = 0;
    bool havePeer = false;
    // IPv4 first: every time server has it, while an IPv6 answer may have no route here.
    for (int wanted : {AF_INET, AF_INET6}) {
        for (addrinfo* ai = found; ai != nullptr && !havePeer; ai = ai->ai_next) {
            if (ai->ai_family == wanted) havePeer = ToSocketAddress(ai, family_, peer, peerLen);
        }
    }
    ::freeaddrinfo(found);
    if (!havePeer) return {UdpStatus::Failed, {}, "No usable address for " + host};
    // The look-up does not watch the wake-up handle, so a close made meanwhile is noticed here,
    // before anything is sent.
    if (IsClosed()) return {UdpStatus::Closed, {}, "The socket was closed"};

    // Connecting a UDP socket sends nothing: it fixes the peer for send() and makes the kernel
    // drop datagrams from others. A later exchange can connect to a different peer.
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&peer), peerLen) != 0) {
        return {UdpStatus::Failed, {}, ErrnoText("Cannot connect the UDP socket", errno)};
    }
    if (::send(fd_, payload.data(), payload.size(), 0) < 0) {
        return {UdpStatus::Failed, {}, ErrnoText("Cannot send the datagram", errno)};
    }

    // Larger than the biggest ordinary UDP payload (65,507 bytes over IPv4), so a reply is not
    // truncated.
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        // A time-out of 0 or less keeps -1, and poll() then waits until a datagram, an error or
        // Close().
        int waitMs = -1;
        if (timeoutSeconds > 0) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return {UdpStatus::TimedOut, {}, {}};
            // The cast drops fractions, so one is added to avoid waking before the deadline: 12.7
            // ms left counts as 12 and waits 13. Recomputing this each round keeps ignored
            // datagrams from extending the time-out.
            waitMs = static_cast<int>(left.count()) + 1;
        }
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        int n = ::poll(fds, 2, waitMs);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {UdpStatus::Failed, {}, ErrnoText("Cannot wait for the reply", errno)};
        }
        // Checked before reading, so a close wins over a datagram that is ready at the same
        // moment.
        if (fds[1].revents != 0 || IsClosed())
            return {UdpStatus::Closed, {}, "The socket was closed"};
        if (n == 0) continue;  // the deadline check above decides
        sockaddr_storage from{};
        socklen_t fromLen = sizeof(from);
        // poll() can report a datagram that the kernel then discards, for example for a bad
        // checksum. MSG_DONTWAIT turns that into another round instead of a block that neither the
        // deadline nor Close() could end.
        ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return {UdpStatus::Failed, {}, ErrnoText("Cannot receive the reply", errno)};
        }
        // The connected socket already filters senders; this guards hosts that do not.
        if (!SameEndpoint(from, peer)) continue;
        // Shrunk only for the accepted reply; the rounds skipped above need the full size for the
        // next read. An empty datagram counts as Received with no bytes.
        buffer.resize(static_cast<std::size_t>(got));
        return {UdpStatus::Received, std::move(buffer), {}};
    }
}

void UdpClient::BeginExchange(std::string host, std::uint16_t port,
                              std::vector<std::uint8_t> payload, double timeoutSeconds,
                              MainThreadPost post,
                              std::function<void(const UdpExchangeResult&)> done,
                              WorkerThreads& workers) {
    // The job owns a reference, so the client outlives the exchange even if the caller lets go of
    // it.
    auto self = shared_from_this();
    auto job = [self, host = std::move(host), port, payload = std::move(payload), timeoutSeconds,
                post, done] {
        // Shared so that the posted closure stays copyable, as std::function requires, without
        // copying the reply bytes.
        auto result = std::make_shared<UdpExchangeResult>(
            self->Exchange(host, port, payload, timeoutSeconds));
        post([done, result] {
            if (done) done(*result);
        });
    };
    // The job did not start, so the callback is posted from here with Closed. The job captured
    // post and done by copy, which keeps both usable at this point.
    if (!workers.Run(job)) {
        auto result = std::make_shared<UdpExchangeResult>(
            UdpExchangeResult{UdpStatus::Closed, {}, "Shutting down"});
        post([done, result] {
            if (done) done(*result);
        });
    }
}

// Takes no poster: the task is completed directly on the worker thread that ran the exchange.
// Network failures arrive as a result with their status, not as a faulted task.
tasks::Task<UdpExchangeResult> UdpClient::ExchangeAsync(std::string host, std::uint16_t port,
                                                        std::vector<std::uint8_t> payload,
                                                        double timeoutSeconds,
                                                        WorkerThreads& workers) {
    tasks::TaskCompletionSource<UdpExchangeResult> tcs;
    auto self = shared_from_this();
    const bool queued = workers.Run(
        [self, tcs, host = std::move(host), port, payload = std::move(payload), timeoutSeconds] {
            tcs.TrySetResult(self->Exchange(host, port, payload, timeoutSeconds));
        });
    // Without this the returned task would never complete when the workers refuse the job.
    if (!queued) tcs.TrySetResult(UdpExchangeResult{UdpStatus::Closed, {}, "Shutting down"});
    return tcs.Task();
}

}  // namespace pev::net
