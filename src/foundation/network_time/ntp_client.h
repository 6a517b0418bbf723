#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/tasks/task.h"

namespace pev {

namespace net {
class UdpClient;
}

// Asks an NTP server for the time (SNTP client mode) and extrapolates it with the engine's
// real-time counter. Lives on the game object of the NetworkTimeManager.
class NtpClient : public engine::Behaviour {
  public:
    static constexpr int NtpServerPort = 123;
    static constexpr int NtpBufferSize = 48;
    static constexpr std::uint8_t NtpHeader = 0x23;
    static constexpr const char* kDefaultNtpServer = "pool.ntp.org";

    static constexpr const char* kCannotOpenPort = "NTP: Cannot open UDP port: ";
    static constexpr const char* kRequestErrorClosedFormat = "NTP request error ({0}): {1}";
    static constexpr const char* kRequestErrorFormat = "NTP request error: {0}";
    static constexpr const char* kReceivedInFormat = "Received network time in {0} ms";
    static constexpr const char* kTimeout = "NTP Timeout.";
    static constexpr const char* kCannotGetTime = "Cannot get time via NTP: ";
    static constexpr const char* kReceivedTimeFormat = "NTP: Received network time: {0}";
    static constexpr const char* kDisposing = "DISPOSING UDP CLIENT";
    static constexpr const char* kUsingDeviceTime = "NTP is using device time.";

    // Settings: the server's host name (or address) and its port. The environment variables
    // "PEVRONA_NTP_SERVER" and "PEVRONA_NTP_PORT" replace the defaults (tests, local play).
    static constexpr const char* kServerVariable = "PEVRONA_NTP_SERVER";
    static constexpr const char* kPortVariable = "PEVRONA_NTP_PORT";
    static std::string DefaultServer();
    static int DefaultPort();
    std::string NtpServer = DefaultServer();
    int ntpServerPort = DefaultPort();
    // Seconds: the parameterless refresh's time-out, and the stand-in for an unusable one.
    double DefaultNtpTimeout = 3.0;

    EventSink<> OnTimeInitialized() { return onTimeInitialized_.AsSink(); }
    EventSink<> OnTimeRequestError() { return onTimeRequestError_.AsSink(); }

    // The last reply's time moved on by the real time since it arrived; kind Utc.
    DateTime UtcNow() const;
    // UtcNow plus the device zone's current offset; kind Local.
    DateTime Now() const;

    bool IsTimeInitialized() const { return _isTimeInitialized; }
    // A change to true raises OnTimeInitialized.
    void SetIsTimeInitialized(bool value);

    // The request-running flag. Written and read with full barriers: the blocking variant
    // reads it from a frame loop while a worker clears it.
    bool IsRequestRunning() const;
    void SetRequestRunning(bool value);

    // One exchange raced against `timeoutSeconds` of real time. Never fails: every problem is
    // logged and the stored time stays as it was.
    tasks::Task<> RequestAsync(double timeoutSeconds);
    tasks::Task<> RefreshNetworkTimeAsync(double timeout);
    tasks::Task<> RefreshNetworkTimeAsync() { return RefreshNetworkTimeAsync(DefaultNtpTimeout); }

    // Forgets that a reply was seen (without an event), then Dispose().
    void Reset();
    // Closes the socket of the running exchange, if any, which ends that exchange.
    void Dispose();

    // Stores a time as a reply would, without events.
    void SetTime(const DateTime& time);
    // Decodes the reply held in the received-data buffer against the request it answers:
    // on success stores its time and marks the clock initialised; otherwise throws
    // std::runtime_error saying why the reply was refused, and nothing changes.
    void ProcessTimeData();
    static double GetSystemUptime();
    static std::uint32_t SwapEndianness(std::uint32_t x);

    // The blocking variant. Request() runs one exchange on the calling thread with no
    // time-out of its own (run it on a worker; the server setting is read when it starts);
    // WaitForRequest, a routine on this component, waits while the request runs for at most
    // `timeoutSeconds` of real time, closes the socket and takes the reply, or else stores
    // the device's UTC as the network time and raises OnTimeRequestError.
    void Request();
    engine::Routine WaitForRequest(double timeoutSeconds);

  protected:
    void OnDestroy() override;

  private:
    // What the blocking variant's worker shares with the component. The worker holds its own
    // reference, so a component destroyed mid-request leaves it nothing dangling.
    struct SharedState {
        std::mutex mutex;
        std::shared_ptr<net::UdpClient> _udpClient;
        std::vector<std::uint8_t> _receivedTimeData;
        // The transmit timestamp of the request that the received data must answer.
        std::uint64_t requestTransmitTimestamp = 0;
        std::atomic<bool> _threadRunning{false};
    };

    static tasks::Task<> RunExchange(engine::Ref<NtpClient> self,
                                     std::shared_ptr<net::UdpClient> udp, std::string host,
                                     int port, double timeoutSeconds, std::uint64_t exchangeId);
    // Stores the reply with the request it answers, then ProcessTimeData().
    void TakeReply(std::vector<std::uint8_t> datagram, std::uint64_t transmitTimestamp);
    // Closes the socket and forgets it when it is still the current one.
    void CloseSocket(const std::shared_ptr<net::UdpClient>& udp);

    Event<> onTimeInitialized_;
    Event<> onTimeRequestError_;
    bool _isTimeInitialized = false;
    DateTime _ntpDate = DateTime(0, DateTimeKind::Utc);
    double _updateTime = 0.0;
    std::shared_ptr<SharedState> shared_ = std::make_shared<SharedState>();
    // Counts exchanges, so that one ended by a newer refresh leaves the flag to the newer.
    std::uint64_t exchangeCount_ = 0;
};

}  // namespace pev
