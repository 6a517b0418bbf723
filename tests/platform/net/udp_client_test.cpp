/*
 * Runs UdpClient against real sockets on the loopback address. A Responder thread waits for a
 * datagram, counts it and, as its script says, lets a second socket speak first, pauses, and
 * replies or stays silent. The tests send kRequest to its port and check the status and datagram
 * that come back. Blocking calls return the result directly; asynchronous ones go through a
 * MainQueue, which the test thread must drain before the callback or coroutine can go on.
 */
#include "platform/net/udp_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/main_queue.h"

namespace pev::net {
namespace {

using namespace std::chrono_literals;

// A UDP socket on 127.0.0.1 with an ephemeral port.
class LoopbackSocket {
  public:
    LoopbackSocket() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        // The port was left at 0, so bind picks a free one; getsockname reads back which.
        socklen_t len = sizeof(a);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~LoopbackSocket() { ::close(fd_); }
    int fd() const { return fd_; }
    std::uint16_t port() const { return port_; }

  private:
    int fd_;
    std::uint16_t port_;
};

// Answers each request with `reply`; a stranger socket may speak first from another port.
class Responder {
  public:
    struct Script {
        bool reply = true;
        bool strangerFirst = false;
        std::chrono::milliseconds replyDelay{0};
    };
    // The thread starts in the body, when the sockets and flags that it uses are already
    // constructed.
    explicit Responder(Script script) : script_(script) {
        thread_ = std::thread([this] { Loop(); });
    }
    // Joins before the members are destroyed, so the sockets are not closed while the loop still
    // uses them.
    ~Responder() {
        stop_ = true;
        thread_.join();
    }
    std::uint16_t port() const { return socket_.port(); }
    int requests() const { return requests_.load(); }
    const std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(48, 0x24);

  private:
    void Loop() {
        while (!stop_) {
            pollfd p{socket_.fd(), POLLIN, 0};
            // The 20 ms limit brings the loop back to stop_ even when nobody sends; without it the
            // join could wait forever.
            if (::poll(&p, 1, 20) <= 0) continue;
            std::uint8_t buf[512];
            sockaddr_in from{};
            socklen_t len = sizeof(from);
            if (::recvfrom(socket_.fd(), buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from),
                           &len) < 0)
                continue;
            // Counted before any reply goes out, so a client that has its reply also finds the
            // request counted.
            ++requests_;
            if (script_.strangerFirst) {
                // As long as the true reply but with other bytes, so comparing the datagram tells
                // which socket it came from.
                const std::vector<std::uint8_t> fake(48, 0x66);
                ::sendto(stranger_.fd(), fake.data(), fake.size(), 0,
                         reinterpret_cast<sockaddr*>(&from), len);
            }
            std::this_thread::sleep_for(script_.replyDelay);
            if (script_.reply) {
                ::sendto(socket_.fd(), reply.data(), reply.size(), 0,
                         reinterpret_cast<sockaddr*>(&from), len);
            }
        }
    }
    Script script_;
    LoopbackSocket socket_;
    LoopbackSocket stranger_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// The responder never looks at the content: whatever datagram arrives counts as a request.
const std::vector<std::uint8_t> kRequest = [] {
    std::vector<std::uint8_t> r(48, 0);
    r[0] = 0x23;
    return r;
}();

std::shared_ptr<UdpClient> OpenClient() {
    std::string error;
    auto c = UdpClient::Open(&error);
    EXPECT_NE(c, nullptr) << error;
    return c;
}

TEST(UdpClientTest, ExchangeWithLocalResponderReturnsItsDatagram) {
    Responder responder({});
    auto client = OpenClient();
    ASSERT_NE(client, nullptr);
    EXPECT_NE(client->LocalPort(), 0);
    auto r = client->Exchange("127.0.0.1", responder.port(), kRequest, 2.0);
    EXPECT_EQ(r.status, UdpStatus::Received) << r.error;
    EXPECT_EQ(r.datagram, responder.reply);
    EXPECT_EQ(responder.requests(), 1);
}

TEST(UdpClientTest, SilentPeerEndsAtTheTimeOut) {
    Responder responder({.reply = false});
    auto client = OpenClient();
    const auto start = std::chrono::steady_clock::now();
    auto r = client->Exchange("127.0.0.1", responder.port(), kRequest, 0.25);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.status, UdpStatus::TimedOut);
    // 10 ms less than the 250 ms asked for, which leaves room for timer rounding.
    EXPECT_GE(took, 240ms);
    // A busy machine may be late to wake the wait; the time-out still ended it, not a reply.
    EXPECT_LT(took, 60s);
}

TEST(UdpClientTest, DatagramFromAnotherPortIsIgnored) {
    {
        // The only datagram to arrive comes from the stranger's port; accepting it would show as
        // Received instead of TimedOut.
        Responder onlyStranger({.reply = false, .strangerFirst = true});
        auto client = OpenClient();
        auto r = client->Exchange("127.0.0.1", onlyStranger.port(), kRequest, 0.3);
        EXPECT_EQ(r.status, UdpStatus::TimedOut);
    }
    // The stranger speaks 50 ms ahead of the reply, so the wait has to go on after a datagram it
    // ignored.
    Responder both({.strangerFirst = true, .replyDelay = 50ms});
    auto client = OpenClient();
    auto r = client->Exchange("127.0.0.1", both.port(), kRequest, 60.0);
    ASSERT_EQ(r.status, UdpStatus::Received) << r.error;
    EXPECT_EQ(r.datagram, both.reply);
}

TEST(UdpClientTest, ClosedPortOnLoopbackFails) {
    // The temporary socket closes at the end of its statement, leaving a port number with no
    // listener behind it.
    std::uint16_t deadPort;
    { deadPort = LoopbackSocket().port(); }
    auto client = OpenClient();
    auto r = client->Exchange("127.0.0.1", deadPort, kRequest, 1.0);
    // Linux reports the ICMP port-unreachable answer to a connected socket.
    EXPECT_EQ(r.status, UdpStatus::Failed);
    EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
}

TEST(UdpClientTest, CloseEndsAPendingReceiveAndPostsTheResult) {
    Responder responder({.reply = false});
    test::MainQueue main;
    auto client = OpenClient();
    std::optional<UdpExchangeResult> got;
    client->BeginExchange("127.0.0.1", responder.port(), kRequest, 0 /* no time-out */,
                          main.Poster(), [&](const UdpExchangeResult& r) { got = r; });
    // The request has reached the responder by now, so Close meets an exchange under way and not
    // one still to be sent.
    ASSERT_TRUE(main.RunUntil([&] { return responder.requests() == 1; }));
    EXPECT_FALSE(got.has_value());
    const auto start = std::chrono::steady_clock::now();
    client->Close();
    ASSERT_TRUE(main.RunUntil([&] { return got.has_value(); }, 60s));
    // There is no time-out: only the close could have ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
    EXPECT_EQ(got->status, UdpStatus::Closed);
    EXPECT_TRUE(client->IsClosed());

    // A closed client stays closed: a later exchange reports that rather than a time-out.
    auto again = client->Exchange("127.0.0.1", responder.port(), kRequest, 0.1);
    EXPECT_EQ(again.status, UdpStatus::Closed);
}

TEST(UdpClientTest, AsyncExchangeDeliversOnlyThroughThePoster) {
    Responder responder({});
    test::MainQueue main;
    auto client = OpenClient();
    std::optional<UdpExchangeResult> got;
    client->BeginExchange("127.0.0.1", responder.port(), kRequest, 60.0, main.Poster(),
                          [&](const UdpExchangeResult& r) { got = r; });
    // Time enough for a reply over loopback, but nothing drains the queue meanwhile. A callback
    // run straight from a worker would already have filled got.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(got.has_value());
    ASSERT_TRUE(main.RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->status, UdpStatus::Received);
}

}  // namespace
}  // namespace pev::net

namespace pev::net {
namespace {

// The client is taken by value, so the coroutine's frame shares ownership and keeps it alive while
// suspended, although the caller passes a temporary.
tasks::Task<UdpStatus> AwaitExchange(std::shared_ptr<UdpClient> client, std::uint16_t port) {
    UdpExchangeResult r = co_await client->ExchangeAsync("127.0.0.1", port, kRequest, 2.0);
    co_return r.status;
}

TEST(UdpClientTest, AwaitedExchangeResumesOnTheAwaitingContext) {
    Responder responder({});
    // Made before the coroutine starts, so that its context is the current one at the co_await;
    // RunUntil then runs the continuation on this thread.
    test::MainQueue main;
    auto task = AwaitExchange(OpenClient(), responder.port());
    ASSERT_TRUE(main.RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.GetResult(), UdpStatus::Received);
}

}  // namespace
}  // namespace pev::net
