/*
 * Answers UDP requests on loopback from one background thread, using a handler that tests can swap
 * while it runs. Serve polls the main socket, records the datagram, copies the handler under the
 * mutex, calls it unlocked, waits while replies are held, then sends from the main or the second
 * socket. The mutex guards the handler, the hold flag and the last request; the stop flag and the
 * counters are atomic. Start must come before the port is used, and Stop joins the thread before
 * it closes the sockets.
 */
#include "foundation/network_time/local_ntp_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "platform/base/time_span.h"

namespace pev::test {
namespace {

constexpr std::int64_t kEra0Ticks = 599'266'080'000'000'000;

// Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads back
// for the caller. A failed socket or bind returns -1 and leaves no descriptor open.
int OpenLoopback(std::uint16_t* port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (port) *port = ntohs(addr.sin_port);
    return fd;
}

void PutUInt64(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (56 - 8 * i));
}

std::uint64_t GetUInt64(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value = (value << 8) | bytes[offset + i];
    return value;
}

}  // namespace

LocalNtpResponder::LocalNtpResponder() {
    StaySilent();
}

LocalNtpResponder::~LocalNtpResponder() {
    Stop();
}

bool LocalNtpResponder::Start() {
    fd_ = OpenLoopback(&port_);
    otherFd_ = OpenLoopback(nullptr);
    if (fd_ < 0 || otherFd_ < 0) return false;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void LocalNtpResponder::Stop() {
    // Order matters: the stop flag is set before the release, so a held Serve wakes and then
    // leaves its loop, and the join precedes the closes, so Serve never uses a closed descriptor.
    // A second call finds no thread and descriptors of -1, so the destructor may follow an
    // explicit Stop.
    stop_ = true;
    ReleaseReplies();
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
    if (otherFd_ >= 0) ::close(otherFd_);
    fd_ = otherFd_ = -1;
}

void LocalNtpResponder::SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LocalNtpResponder::AnswerWith(const DateTime& time) {
    SetHandler([time](const std::vector<std::uint8_t>& request) {
        return std::vector<Reply>{{ServerReply(request, time), false}};
    });
}

void LocalNtpResponder::HoldReplies() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void LocalNtpResponder::ReleaseReplies() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    released_.notify_all();
}

void LocalNtpResponder::StaySilent() {
    SetHandler([](const std::vector<std::uint8_t>&) { return std::vector<Reply>{}; });
}

std::vector<std::uint8_t> LocalNtpResponder::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

std::uint64_t LocalNtpResponder::ToNtpTimestamp(const DateTime& time) {
    const std::int64_t ticks = time.Ticks() - kEra0Ticks;
    const auto seconds = static_cast<std::uint64_t>(ticks / TimeSpan::TicksPerSecond);
    const auto rest = static_cast<std::uint64_t>(ticks % TimeSpan::TicksPerSecond);
    // Shifting before dividing keeps the fraction: half a second gives 0x80000000, while dividing
    // first would give 0.
    const std::uint64_t fraction = (rest << 32) / TimeSpan::TicksPerSecond;
    return ((seconds & 0xFFFF'FFFFu) << 32) | fraction;
}

std::vector<std::uint8_t> LocalNtpResponder::ServerReply(const std::vector<std::uint8_t>& request,
                                                         const DateTime& time) {
    std::vector<std::uint8_t> reply(48, 0);
    reply[0] = 0x24;  // leap 0, version 4, mode 4
    reply[1] = 2;     // stratum
    const std::uint64_t stamp = ToNtpTimestamp(time);
    PutUInt64(reply, 16, stamp);  // reference
    // The client's transmit stamp at offset 40 goes back as originate at offset 24; a shorter
    // request leaves that field zero.
    if (request.size() >= 48) PutUInt64(reply, 24, GetUInt64(request, 40));
    PutUInt64(reply, 32, stamp);  // receive
    PutUInt64(reply, 40, stamp);  // transmit
    return reply;
}

void LocalNtpResponder::Serve() {
    std::vector<std::uint8_t> buffer(2048);
    while (!stop_) {
        pollfd pfd{fd_, POLLIN, 0};
        // The 10 ms limit lets the loop look at the stop flag even when no datagram comes.
        if (::poll(&pfd, 1, 10) <= 0) continue;
        sockaddr_in from{};
        socklen_t fromLen = sizeof(from);
        ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), 0,
                                 reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (got < 0) continue;
        std::vector<std::uint8_t> request(buffer.begin(), buffer.begin() + got);
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            lastRequest_ = request;
            handler = handler_;
        }
        // Counted after the request is stored and the handler copied, so a test that sees the new
        // count can read LastRequest or change the handler without affecting this exchange.
        ++requests_;
        const std::vector<Reply> replies = handler(request);
        {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return !held_ || stop_; });
        }
        for (const Reply& reply : replies) {
            const int out = reply.fromOtherPort ? otherFd_ : fd_;
            ::sendto(out, reply.bytes.data(), reply.bytes.size(), 0,
                     reinterpret_cast<sockaddr*>(&from), fromLen);
            ++replies_;
        }
    }
}

}  // namespace pev::test
