#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/date_time.h"

namespace pev::test {

// A scripted NTP server on 127.0.0.1 for tests. It listens on an ephemeral port and answers
// each request with what the handler returns; a reply may be sent from a second socket on
// another port, as a stranger's datagram would arrive.
class LocalNtpResponder {
  public:
    struct Reply {
        std::vector<std::uint8_t> bytes;
        bool fromOtherPort = false;
    };
    using Handler = std::function<std::vector<Reply>(const std::vector<std::uint8_t>& request)>;

    LocalNtpResponder();
    ~LocalNtpResponder();
    LocalNtpResponder(const LocalNtpResponder&) = delete;
    LocalNtpResponder& operator=(const LocalNtpResponder&) = delete;

    bool Start();
    void Stop();
    std::uint16_t Port() const { return port_; }

    // The default handler answers every request as a good server at `time`.
    void SetHandler(Handler handler);
    void AnswerWith(const DateTime& time);
    void StaySilent();

    // While held, requests are counted but their replies wait for the release.
    void HoldReplies();
    void ReleaseReplies();

    int RequestCount() const { return requests_.load(); }
    int RepliesSent() const { return replies_.load(); }
    std::vector<std::uint8_t> LastRequest() const;

    // A valid server reply to `request` (mode 4, version 4, stratum 2, its transmit
    // timestamp echoed as originate) carrying `time`.
    static std::vector<std::uint8_t> ServerReply(const std::vector<std::uint8_t>& request,
                                                 const DateTime& time);
    // `time` as a 64-bit NTP timestamp of era 0.
    static std::uint64_t ToNtpTimestamp(const DateTime& time);

  private:
    void Serve();

    int fd_ = -1;
    int otherFd_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> replies_{0};
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    Handler handler_;
    std::vector<std::uint8_t> lastRequest_;
};

}  // namespace pev::test
