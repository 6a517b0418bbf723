/*
 * Obtains UTC from an NTP server and keeps it as a pair, the received time and the uptime at which
 * it was stored, from which later reads are extrapolated. The task path opens a socket, races the
 * exchange against a delay and hands a reply to the decoder, which stores the time and then raises
 * the event. The blocking path splits this between a worker, which fills the shared state, and a
 * frame routine, which waits for it and takes the reply. Both paths use one mutex-guarded state
 * for the socket, the reply bytes and the request's transmit timestamp.
 */
#include "foundation/network_time/ntp_client.h"

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "foundation/network_time/ntp_packet.h"
#include "foundation/time/date_time_common.h"
#include "foundation/time/pev_util.h"
#include "platform/base/composite_format.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_span.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/net/udp_client.h"
#include "platform/tasks/task_utilities.h"

namespace pev {

std::string NtpClient::DefaultServer() {
    const char* value = std::getenv(kServerVariable);
    // A variable that is set but empty counts as unset.
    return (value != nullptr && *value != '\0') ? std::string(value)
                                                : std::string(kDefaultNtpServer);
}

int NtpClient::DefaultPort() {
    const char* value = std::getenv(kPortVariable);
    if (value == nullptr || *value == '\0') return NtpServerPort;
    char* end = nullptr;
    // strtol stops at the first character it cannot use, so "8123" leaves `end` on the terminator
    // and is taken, while "123abc" leaves it on 'a' and falls back.
    long port = std::strtol(value, &end, 10);
    // A malformed port keeps the standard one; the exchange checks the range again.
    return (*end == '\0' && port > 0 && port <= 65535) ? static_cast<int>(port) : NtpServerPort;
}
namespace {

// The socket's own limit beyond the race's time-out: a receive nobody closes (its
// exchange's frame went with the app) still frees its worker.
constexpr double kSocketGraceSeconds = 5.0;
// A day: beyond any sensible wait for one datagram.
constexpr double kMaxTimeoutSeconds = 86'400.0;
constexpr const char* kBadTimeoutFormat =
    "NtpClient | A time-out of {0} s cannot be used; waiting {1} s instead.";

// The socket's own text wins; the fixed sentences fill in only when it gave none, so a log line
// always has a reason.
std::string ExchangeError(const net::UdpExchangeResult& result) {
    if (!result.error.empty()) return result.error;
    return result.status == net::UdpStatus::TimedOut ? "No reply within the socket's time-out."
                                                     : "The exchange failed.";
}

// The send-and-receive half of the race. Its failures are logged here, where they happen;
// the race's winner reports them again when it takes the result.
tasks::Task<net::UdpExchangeResult> SendAndReceive(std::shared_ptr<net::UdpClient> udp,
                                                   std::string host, int port,
                                                   std::vector<std::uint8_t> request,
                                                   double socketTimeoutSeconds) {
    auto pending = udp->ExchangeAsync(std::move(host), static_cast<std::uint16_t>(port),
                                      std::move(request), socketTimeoutSeconds);
    // Nothing after this await touches the component, so this half can still finish and log once
    // the component is gone.
    net::UdpExchangeResult result = co_await pending.ConfigureAwait(false);
    // Closed gets its own format with the status name, which tells a socket closed on this side
    // from other failures.
    if (result.status == net::UdpStatus::Closed) {
        engine::Debug::LogError(Format(NtpClient::kRequestErrorClosedFormat,
                                       net::ToString(result.status), ExchangeError(result)));
    } else if (result.status != net::UdpStatus::Received) {
        engine::Debug::LogError(Format(NtpClient::kRequestErrorFormat, ExchangeError(result)));
    }
    co_return result;
}

bool IsValidPort(int port) {
    return port > 0 && port <= 65535;
}

}  // namespace

DateTime NtpClient::UtcNow() const {
    // A reply of 12:00:00 stored at uptime 100.0 reads as 12:00:30.5 at uptime 130.5. Later
    // changes to the device clock do not enter the sum.
    return DateTime::SpecifyKind(_ntpDate + TimeSpan::FromSeconds(GetSystemUptime() - _updateTime),
                                 DateTimeKind::Utc);
}

DateTime NtpClient::Now() const {
    return DateTime::SpecifyKind(UtcNow() + Common::TimeZoneOffset(), DateTimeKind::Local);
}

void NtpClient::SetIsTimeInitialized(bool value) {
    if (value == _isTimeInitialized) return;
    _isTimeInitialized = value;
    // Only a false-to-true step gets here with true; setting true again returned above, so
    // listeners are not called twice.
    if (value) onTimeInitialized_.Invoke();
}

bool NtpClient::IsRequestRunning() const {
    return shared_->_threadRunning.load(std::memory_order_seq_cst);
}

void NtpClient::SetRequestRunning(bool value) {
    shared_->_threadRunning.store(value, std::memory_order_seq_cst);
}

tasks::Task<> NtpClient::RefreshNetworkTimeAsync(double timeout) {
    // RequestAsync only ever lowers this flag, so it has to go up here, before the early exits
    // that lower it.
    SetRequestRunning(true);
    return RequestAsync(timeout);
}

tasks::Task<> NtpClient::RequestAsync(double timeoutSeconds) {
    const std::uint64_t exchangeId = ++exchangeCount_;
    // Zero passes and means no wait at all. NaN, infinity, negatives and values above a day, such
    // as 100000, are replaced by DefaultNtpTimeout.
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds < 0.0 ||
        timeoutSeconds > kMaxTimeoutSeconds) {
        engine::Debug::LogError(Format(kBadTimeoutFormat, timeoutSeconds, DefaultNtpTimeout), this);
        timeoutSeconds = DefaultNtpTimeout;
    }
    {
        std::lock_guard lock(shared_->mutex);
        // Empties the buffer so that bytes from an earlier request are not taken for this one's
        // reply.
        shared_->_receivedTimeData.clear();
    }
    if (!IsValidPort(ntpServerPort)) {
        engine::Debug::LogError(
            fmt::format("{}the server port {} is not a UDP port", kCannotOpenPort, ntpServerPort),
            this);
        SetRequestRunning(false);
        return tasks::CompletedTask();
    }
    std::string error;
    std::shared_ptr<net::UdpClient> udp = net::UdpClient::Open(&error);
    if (!udp) {
        engine::Debug::LogError(kCannotOpenPort + error, this);
        SetRequestRunning(false);
        return tasks::CompletedTask();
    }
    {
        std::lock_guard lock(shared_->mutex);
        // Publishing the socket is what lets Dispose end this exchange from outside.
        shared_->_udpClient = udp;
    }
    // The host, port and time-out go in by value, so a settings change affects the next exchange
    // only. The component goes in as a Ref, because it may be destroyed while the exchange is
    // suspended.
    return RunExchange(engine::Ref<NtpClient>(this), std::move(udp), NtpServer, ntpServerPort,
                       timeoutSeconds, exchangeId);
}

tasks::Task<> NtpClient::RunExchange(engine::Ref<NtpClient> self,
                                     std::shared_ptr<net::UdpClient> udp, std::string host,
                                     int port, double timeoutSeconds, std::uint64_t exchangeId) {
    const bool timed = PevUtil::IsEditorOrDevBuild();
    const auto started = std::chrono::steady_clock::now();
    const std::uint64_t transmit = NtpPacket::RandomTransmitTimestamp();
    // The default time-out stands in for a bad one before this runs; it may be bad too.
    const double limit = std::isfinite(timeoutSeconds) && timeoutSeconds > 0.0
                             ? std::min(timeoutSeconds, kMaxTimeoutSeconds)
                             : 0.0;

    // Both halves start before either is awaited. With a limit of 1.0 the delay fires after 1000
    // ms and the socket's own limit is 6.0 s.
    auto exchange = SendAndReceive(udp, std::move(host), port, NtpPacket::BuildRequest(transmit),
                                   limit + kSocketGraceSeconds);
    auto delay = tasks::Delay(std::chrono::milliseconds(static_cast<long long>(limit * 1000.0)));
    std::vector<tasks::Task<>> racers{tasks::Task<>(exchange), delay};
    auto race = tasks::WhenAny(std::move(racers));
    // Which racer won is not read; the exchange is asked directly below, so a reply that completes
    // together with the delay still counts.
    static_cast<void>(co_await race);

    NtpClient* client = self.Get();
    if (client == nullptr) {
        // The component went while the exchange ran; nothing is left to update.
        udp->Close();
        co_return;
    }
    try {
        if (exchange.IsCompleted()) {
            if (timed) {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - started)
                                    .count();
                engine::Debug::Log(Format(kReceivedInFormat, ms), client);
            }
            net::UdpExchangeResult result = exchange.GetResult();
            if (result.status != net::UdpStatus::Received) {
                // Thrown to reach the catch below, which logs it; the exception does not leave the
                // coroutine.
                throw std::runtime_error(ExchangeError(result));
            }
            // Throws when the reply is refused, before any time is stored, so the previous time
            // stays in use.
            client->TakeReply(std::move(result.datagram), transmit);
        } else {
            engine::Debug::Log(kTimeout, client);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(kCannotGetTime) + e.what(), client);
    }
    // Ends a receive still pending; that receive then logs its request error.
    client->CloseSocket(udp);
    // If exchange 4 ends after exchange 5 has begun, the count is 5 and the flag stays up for
    // exchange 5.
    if (client->exchangeCount_ == exchangeId) client->SetRequestRunning(false);
}

void NtpClient::TakeReply(std::vector<std::uint8_t> datagram, std::uint64_t transmitTimestamp) {
    {
        // The reply and its timestamp change under one lock so that they always match. The lock
        // must end before ProcessTimeData, which takes the same non-recursive mutex.
        std::lock_guard lock(shared_->mutex);
        shared_->_receivedTimeData = std::move(datagram);
        shared_->requestTransmitTimestamp = transmitTimestamp;
    }
    ProcessTimeData();
}

void NtpClient::ProcessTimeData() {
    std::vector<std::uint8_t> data;
    std::uint64_t expected = 0;
    {
        std::lock_guard lock(shared_->mutex);
        // Copied, not moved: decoding runs outside the lock, and the buffer keeps its bytes.
        data = shared_->_receivedTimeData;
        expected = shared_->requestTransmitTimestamp;
    }
    Result<DateTime> decoded = NtpPacket::DecodeReply(data, expected);
    if (!decoded) throw std::runtime_error(decoded.Error());
    const DateTime time = decoded.Value();
    engine::Debug::Log(Format(kReceivedTimeFormat, time.ToString()), this);
    // The time is stored before the event, so a listener that reads UtcNow already gets the new
    // value. Later replies update the time without an event until Reset clears the flag.
    SetTime(time);
    if (!_isTimeInitialized) SetIsTimeInitialized(true);
}

void NtpClient::SetTime(const DateTime& time) {
    // This date and the uptime below form one pair; changing one without the other would shift
    // every later reading.
    _ntpDate = DateTime::SpecifyKind(time, DateTimeKind::Utc);
    _updateTime = GetSystemUptime();
}

void NtpClient::CloseSocket(const std::shared_ptr<net::UdpClient>& udp) {
    udp->Close();
    std::lock_guard lock(shared_->mutex);
    // A newer exchange may have published its own socket meanwhile; the comparison keeps that one
    // reachable for Dispose.
    if (shared_->_udpClient == udp) shared_->_udpClient.reset();
}

void NtpClient::Reset() {
    // The stored time is not cleared, so UtcNow goes on extrapolating from it; the next accepted
    // reply raises the event again.
    _isTimeInitialized = false;
    Dispose();
}

void NtpClient::Dispose() {
    engine::Debug::Log(kDisposing, this);
    std::shared_ptr<net::UdpClient> udp;
    {
        std::lock_guard lock(shared_->mutex);
        // Taking the pointer out under the lock means one caller closes it; a second call finds
        // null and only logs. Close then runs without holding the mutex.
        udp = std::exchange(shared_->_udpClient, nullptr);
    }
    if (udp) udp->Close();
}

void NtpClient::OnDestroy() {
    Dispose();
}

double NtpClient::GetSystemUptime() {
    return engine::Time::realtimeSinceStartupAsDouble();
}

std::uint32_t NtpClient::SwapEndianness(std::uint32_t x) {
    // Reverses the four bytes: 0x11223344 becomes 0x44332211.
    return ((x & 0x0000'00FFu) << 24) | ((x & 0x0000'FF00u) << 8) | ((x & 0x00FF'0000u) >> 8) |
           ((x & 0xFF00'0000u) >> 24);
}

void NtpClient::Request() {
    // The worker keeps the shared state alive on its own; the settings are read once here.
    const std::shared_ptr<SharedState> state = shared_;
    const std::string host = NtpServer;
    const int port = ntpServerPort;
    state->_threadRunning.store(true, std::memory_order_seq_cst);
    std::string error;
    // A bad port skips Open and leaves `error` empty, which is how the block below knows to write
    // the port message.
    std::shared_ptr<net::UdpClient> udp =
        IsValidPort(port) ? net::UdpClient::Open(&error) : nullptr;
    if (!udp) {
        if (error.empty()) error = fmt::format("the server port {} is not a UDP port", port);
        engine::Debug::LogError(kCannotOpenPort + error);
        state->_threadRunning.store(false, std::memory_order_seq_cst);
        return;
    }
    const std::uint64_t transmit = NtpPacket::RandomTransmitTimestamp();
    {
        // Set together before sending, so the waiting routine can close this socket and check the
        // reply against this request.
        std::lock_guard lock(state->mutex);
        state->_udpClient = udp;
        state->_receivedTimeData.clear();
        state->requestTransmitTimestamp = transmit;
    }
    // This blocks until a reply, a failure or a Close from WaitForRequest or Dispose.
    net::UdpExchangeResult result = udp->Exchange(host, static_cast<std::uint16_t>(port),
                                                  NtpPacket::BuildRequest(transmit), 0.0);
    if (result.status == net::UdpStatus::Received) {
        std::lock_guard lock(state->mutex);
        state->_receivedTimeData = std::move(result.datagram);
    } else {
        engine::Debug::LogError(std::string(kCannotGetTime) + ExchangeError(result));
    }
    // Lowered last, after the reply is stored, so a waiter that sees it down also finds the bytes.
    state->_threadRunning.store(false, std::memory_order_seq_cst);
}

engine::Routine NtpClient::WaitForRequest(double timeoutSeconds) {
    // The wait lasts only while the flag is up, so the request must have raised it before this
    // routine first checks.
    const double started = GetSystemUptime();
    while (IsRequestRunning() && GetSystemUptime() - started < timeoutSeconds) co_yield nullptr;
    std::shared_ptr<net::UdpClient> udp;
    bool haveReply = false;
    {
        std::lock_guard lock(shared_->mutex);
        // Socket and reply state are read in one step. After a time-out, closing this socket
        // releases the worker; a reply stored later is not taken by this call.
        udp = std::exchange(shared_->_udpClient, nullptr);
        haveReply = !shared_->_receivedTimeData.empty();
    }
    if (udp) udp->Close();
    bool processed = false;
    if (haveReply) {
        try {
            ProcessTimeData();
            processed = true;
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string(kCannotGetTime) + e.what(), this);
        }
    }
    // Reached with no reply or a refused one. The device time overwrites any earlier network time,
    // while IsTimeInitialized keeps its value.
    if (!processed) {
        SetTime(DeviceClock::UtcNow());
        engine::Debug::LogError(kUsingDeviceTime, this);
        onTimeRequestError_.Invoke();
    }
}

}  // namespace pev
