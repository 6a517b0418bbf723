#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/result.h"

namespace pev {

// The SNTP wire format of one client request and the checks a server reply must pass before
// its time may move the game clock (RFC 4330). A reply is trusted only when it answers our
// own request: its originate timestamp must echo the random transmit timestamp we sent.
struct NtpPacket {
    static constexpr std::size_t kSize = 48;
    // Leap indicator 0, version 4, mode 3 (client).
    static constexpr std::uint8_t kClientHeader = 0x23;
    static constexpr std::size_t kOriginateOffset = 24;
    static constexpr std::size_t kTransmitOffset = 40;

    // 48 bytes: the header byte, zeros, and `transmitTimestamp` big-endian in bytes 40-47.
    static std::vector<std::uint8_t> BuildRequest(std::uint64_t transmitTimestamp);

    // A fresh unpredictable, non-zero 64-bit value for the request's transmit timestamp.
    static std::uint64_t RandomTransmitTimestamp();

    // The server's transmit time as UTC, or why the reply is refused: shorter than 48
    // bytes, leap indicator 3 (clock not synchronised), a version other than 3 or 4, a mode
    // other than 4 (server), a stratum outside 1-15, an originate timestamp that is not
    // `expectedOriginate`, or a zero transmit timestamp.
    static Result<DateTime> DecodeReply(std::span<const std::uint8_t> reply,
                                        std::uint64_t expectedOriginate);

    // An NTP timestamp as UTC. The fraction counts 1/2^32 s (rounded down to whole ticks).
    // Seconds with the top bit clear belong to era 1, which starts 2036-02-07 06:28:16 UTC;
    // the others to era 0, which starts 1900-01-01.
    static DateTime ToDateTime(std::uint32_t seconds, std::uint32_t fraction);

    static std::uint32_t ReadUInt32(std::span<const std::uint8_t> bytes, std::size_t offset);
    static std::uint64_t ReadUInt64(std::span<const std::uint8_t> bytes, std::size_t offset);
};

}  // namespace pev
