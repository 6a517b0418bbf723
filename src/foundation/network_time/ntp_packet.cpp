/*
 * Builds the NTP client request and turns a server's reply into a UTC DateTime, keeping no state
 * between calls. RandomTransmitTimestamp supplies a value that BuildRequest writes into the
 * packet; a server echoes it as the originate timestamp, and DecodeReply demands that match before
 * it reads the time. Multi-byte fields are big-endian, whatever the host's byte order.
 */
#include "foundation/network_time/ntp_packet.h"

#include <random>
#include <string>

#include <fmt/format.h>

#include "platform/base/time_span.h"

namespace pev {
namespace {

// 1900-01-01 00:00:00 UTC, the start of era 0.
constexpr std::int64_t kEra0Ticks = 599'266'080'000'000'000;
// Era 1 starts 2^32 seconds later: 2036-02-07 06:28:16 UTC.
constexpr std::int64_t kEra1Ticks = kEra0Ticks + (std::int64_t{1} << 32) * TimeSpan::TicksPerSecond;

constexpr int kLeapNotSynchronised = 3;
constexpr int kModeServer = 4;

}  // namespace

std::vector<std::uint8_t> NtpPacket::BuildRequest(std::uint64_t transmitTimestamp) {
    std::vector<std::uint8_t> request(kSize, 0);
    request[0] = kClientHeader;
    for (int i = 0; i < 8; ++i) {
        // Highest byte first: the shift runs from 56 at i = 0 down to 0 at i = 7.
        request[kTransmitOffset + i] = static_cast<std::uint8_t>(transmitTimestamp >> (56 - 8 * i));
    }
    return request;
}

std::uint64_t NtpPacket::RandomTransmitTimestamp() {
    // The system's entropy source, not the seedable game generator: an off-path sender must
    // not be able to guess the value it would have to echo.
    std::random_device device;
    std::uint64_t value = 0;
    // Zero is drawn again, since a reply with an unfilled originate field would match it.
    while (value == 0) {
        value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }
    return value;
}

// Does no bounds check; the caller must ensure four bytes from offset. The casts come before the
// shifts because a byte of 0x80 or more shifted by 24 would overflow int.
std::uint32_t NtpPacket::ReadUInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return (static_cast<std::uint32_t>(bytes[offset]) << 24) |
           (static_cast<std::uint32_t>(bytes[offset + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 8) |
           static_cast<std::uint32_t>(bytes[offset + 3]);
}

std::uint64_t NtpPacket::ReadUInt64(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return (static_cast<std::uint64_t>(ReadUInt32(bytes, offset)) << 32) |
           ReadUInt32(bytes, offset + 4);
}

DateTime NtpPacket::ToDateTime(std::uint32_t seconds, std::uint32_t fraction) {
    // The top bit selects the era: 0x80000000 and above count from 1900 (1968 to 2036), lower
    // values from 2036, so seconds = 0 means 2036-02-07 06:28:16.
    const std::int64_t era = (seconds & 0x8000'0000u) != 0 ? kEra0Ticks : kEra1Ticks;
    // The fraction counts 1/2^32 seconds: 0x80000000 gives 5,000,000 ticks, half a second. The
    // product stays below 2^56.
    const std::int64_t fractionTicks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(fraction) * TimeSpan::TicksPerSecond) >> 32);
    return DateTime(
        era + static_cast<std::int64_t>(seconds) * TimeSpan::TicksPerSecond + fractionTicks,
        DateTimeKind::Utc);
}

Result<DateTime> NtpPacket::DecodeReply(std::span<const std::uint8_t> reply,
                                        std::uint64_t expectedOriginate) {
    // Comes first because the reads below rely on this length. Extra bytes are accepted and
    // ignored.
    if (reply.size() < kSize) {
        return Fail(fmt::format("The reply has {} bytes; an NTP reply has at least {}.",
                                reply.size(), kSize));
    }
    // Example: a first byte of 0x24 splits into leap 0, version 4, mode 4.
    const int leap = reply[0] >> 6;
    const int version = (reply[0] >> 3) & 0x7;
    const int mode = reply[0] & 0x7;
    const int stratum = reply[1];
    if (leap == kLeapNotSynchronised) return Fail("The server's clock is not synchronised.");
    if (version != 3 && version != 4)
        return Fail(fmt::format("Unsupported NTP version {}.", version));
    if (mode != kModeServer) return Fail(fmt::format("The reply has mode {}, not server.", mode));
    // Stratum 0 marks a server's refusal message and 16 an unsynchronised server, so neither
    // carries a usable time.
    if (stratum < 1 || stratum > 15) return Fail(fmt::format("The reply has stratum {}.", stratum));
    if (ReadUInt64(reply, kOriginateOffset) != expectedOriginate) {
        return Fail("The reply does not answer our request (originate timestamp mismatch).");
    }
    // Without this test a zero field would decode as the start of era 1, in 2036.
    if (ReadUInt64(reply, kTransmitOffset) == 0) return Fail("The reply carries no transmit time.");
    return ToDateTime(ReadUInt32(reply, kTransmitOffset), ReadUInt32(reply, kTransmitOffset + 4));
}

}  // namespace pev
