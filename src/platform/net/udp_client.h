#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/main_thread_post.h"
#include "platform/net/worker_threads.h"
#include "platform/tasks/task.h"

namespace pev::net {

enum class UdpStatus {
    Received,  // one datagram from the peer arrived
    TimedOut,  // nothing from the peer within the time-out
    Closed,    // the socket was closed first; a pending receive ends this way
    Failed,    // resolve, send or receive failed (see error)
};

const char* ToString(UdpStatus status);

struct UdpExchangeResult {
    UdpStatus status = UdpStatus::Failed;
    std::vector<std::uint8_t> datagram;
    std::string error;  // empty unless Failed or Closed
};

// One UDP socket for request/reply exchanges (the network clock's query). The socket is bound
// to any local address on an ephemeral port and, once the peer is resolved, connected to it:
// the kernel then drops datagrams from every other sender, and the receive also checks the
// source itself. Close() may come from any thread and ends a pending receive at once.
class UdpClient : public std::enable_shared_from_this<UdpClient> {
  public:
    // Null (and `error` filled) when no socket can be opened or bound.
    static std::shared_ptr<UdpClient> Open(std::string* error = nullptr);
    ~UdpClient();
    UdpClient(const UdpClient&) = delete;
    UdpClient& operator=(const UdpClient&) = delete;

    std::uint16_t LocalPort() const { return localPort_; }

    // Resolves `host`, sends `payload` to host:port and waits for one datagram from there.
    // A time-out of 0 or less waits until the socket is closed. Blocks the calling thread.
    UdpExchangeResult Exchange(const std::string& host, std::uint16_t port,
                               const std::vector<std::uint8_t>& payload, double timeoutSeconds);

    // The same on a worker thread; `done` runs on the main thread through `post`.
    void BeginExchange(std::string host, std::uint16_t port, std::vector<std::uint8_t> payload,
                       double timeoutSeconds, MainThreadPost post,
                       std::function<void(const UdpExchangeResult&)> done,
                       WorkerThreads& workers = WorkerThreads::Shared());

    // Awaitable form: the task completes on the worker and resumes its awaiter on the
    // awaiter's own context. It never faults; failures are in the result.
    tasks::Task<UdpExchangeResult> ExchangeAsync(std::string host, std::uint16_t port,
                                                 std::vector<std::uint8_t> payload,
                                                 double timeoutSeconds,
                                                 WorkerThreads& workers = WorkerThreads::Shared());

    void Close();
    bool IsClosed() const;

  private:
    UdpClient(int fd, int wakeFd, int family, std::uint16_t port);
    UdpExchangeResult Run(const std::string& host, std::uint16_t port,
                          const std::vector<std::uint8_t>& payload, double timeoutSeconds);
    void ReleaseFds();

    mutable std::mutex mutex_;
    int fd_;
    int wakeFd_;
    int family_;
    std::uint16_t localPort_;
    bool closed_ = false;
    bool busy_ = false;
};

}  // namespace pev::net
