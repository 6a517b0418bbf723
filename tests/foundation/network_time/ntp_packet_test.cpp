/*
 * Builds NTP server replies byte by byte and checks how NtpPacket writes requests and decodes
 * answers. Reply gives a valid 48-byte answer to a request sent with kOriginate, and the tests
 * decode it as it stands or change one property to see whether DecodeReply still accepts it. The
 * time conversion is also tested directly, since its result depends on the top bit of the seconds.
 */
#include "foundation/network_time/ntp_packet.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/time/unix_time.h"
#include "platform/base/time_span.h"

namespace pev {
namespace {

// All eight bytes differ, so a swapped byte or exchanged 32-bit halves would change the value.
constexpr std::uint64_t kOriginate = 0x1122'3344'5566'7788ull;

// Writes most significant byte first, as NTP requires: 0x11223344 at offset 24 puts 0x11 in byte
// 24 and 0x44 in byte 27.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A good server reply to a request sent with kOriginate, carrying the given transmit time.
std::vector<std::uint8_t> Reply(std::uint32_t seconds = 0xE93C'7F00u,
                                std::uint32_t fraction = 0x8000'0000u) {
    std::vector<std::uint8_t> reply(48, 0);
    reply[0] = 0x24;  // leap 0, version 4, mode 4
    reply[1] = 2;
    // A server echoes the client's transmit timestamp in the originate field, bytes 24 to 31;
    // DecodeReply is given the same value to compare.
    Put32(reply, 24, static_cast<std::uint32_t>(kOriginate >> 32));
    Put32(reply, 28, static_cast<std::uint32_t>(kOriginate));
    Put32(reply, 40, seconds);
    Put32(reply, 44, fraction);
    return reply;
}

TEST(NtpPacketTest, TheRequestIsAClientHeaderAndTheRandomTransmitTimestamp) {
    const auto request = NtpPacket::BuildRequest(kOriginate);
    ASSERT_EQ(request.size(), 48u);
    // 0x23 is 00 100 011 in bits: leap 0, version 4, mode 3 (client).
    EXPECT_EQ(request[0], 0x23);
    for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << "byte " << i;
    EXPECT_EQ(NtpPacket::ReadUInt64(request, 40), kOriginate);

    // The value ties a reply to its request, so two requests must not share one.
    const std::uint64_t a = NtpPacket::RandomTransmitTimestamp();
    const std::uint64_t b = NtpPacket::RandomTransmitTimestamp();
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
}

TEST(NtpPacketTest, DecodesTheTransmitTimestampOfAReply) {
    const auto decoded = NtpPacket::DecodeReply(Reply(), kOriginate);
    ASSERT_TRUE(decoded) << decoded.Error();
    // 0xE93C7F00 is 3,913,056,000 seconds since 1900; less the 2,208,988,800 up to 1970 that is
    // 1,704,067,200. The fraction 0x80000000 is half of 2^32, hence 500 ms.
    const DateTime expected = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddMilliseconds(500);
    EXPECT_EQ(decoded.Value(), expected);
    EXPECT_EQ(decoded.Value().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeSerializer::Timestamp::ToUnixTimeSeconds(decoded.Value()), 1'704'067'200);
}

TEST(NtpPacketTest, FractionsCountSecondsOverTwoToTheThirtySecondAndEraOneStartsIn2036) {
    const DateTime era1 = DateTime(2036, 2, 7, 6, 28, 16, DateTimeKind::Utc);
    struct Case {
        std::uint32_t seconds;
        std::uint32_t fraction;
        DateTime expected;
    };
    // With the top bit set, seconds count from 1900, so 0x80000000 falls in 1968. A tick is 100
    // ns, and the largest fraction gives 9,999,999.99 ticks, cut to 9,999,999.
    const Case cases[] = {
        {0xE93C'7F00u, 0u, DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc)},
        // Just under a second: 2^32 - 1 of 2^32 parts, rounded down to whole ticks.
        {0xE93C'7F00u, 0xFFFF'FFFFu,
         DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddTicks(9'999'999)},
        {0x8000'0000u, 0u, DateTime(1968, 1, 20, 3, 14, 8, DateTimeKind::Utc)},
        {0xFFFF'FFFFu, 0u, era1.AddSeconds(-1)},
        // Top bit clear: the seconds count from the start of era 1.
        {0u, 0u, era1},
        {1u, 0x4000'0000u, era1.AddSeconds(1).AddMilliseconds(250)},
        {0x7FFF'FFFFu, 0u, era1.AddSeconds(2147483647.0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NtpPacket::ToDateTime(c.seconds, c.fraction), c.expected)
            << std::hex << c.seconds << "/" << c.fraction;
    }
}

TEST(NtpPacketTest, RefusesRepliesThatDoNotAnswerOurRequestFromASynchronisedServer) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> reply;
        bool accepted;
    };
    // Each call changes a fresh good reply, so a refusal can only come from that one change.
    auto with = [](auto change) {
        auto reply = Reply();
        change(reply);
        return reply;
    };
    // Byte 0 packs leap (2 bits), version (3) and mode (3): 0x1C is 0/3/4, 0x64 is 1/4/4, 0xE4 is
    // 3/4/4. Versions 3 and 4 and strata 1 to 15 pass. Byte 31 is the last originate byte, so one
    // flipped bit there is enough for a refusal.
    const Case cases[] = {
        {"good reply", Reply(), true},
        {"longer than 48 bytes", with([](auto& r) { r.resize(68, 0); }), true},
        {"version 3", with([](auto& r) { r[0] = 0x1C; }), true},
        {"leap second warning", with([](auto& r) { r[0] = 0x64; }), true},
        {"stratum 15", with([](auto& r) { r[1] = 15; }), true},
        {"47 bytes", with([](auto& r) { r.resize(47); }), false},
        {"empty", {}, false},
        {"leap indicator 3", with([](auto& r) { r[0] = 0xE4; }), false},
        {"version 2", with([](auto& r) { r[0] = 0x14; }), false},
        {"version 5", with([](auto& r) { r[0] = 0x2C; }), false},
        {"client mode", with([](auto& r) { r[0] = 0x23; }), false},
        {"broadcast mode", with([](auto& r) { r[0] = 0x25; }), false},
        {"stratum 0 (kiss of death)", with([](auto& r) { r[1] = 0; }), false},
        {"stratum 16", with([](auto& r) { r[1] = 16; }), false},
        {"wrong originate", with([](auto& r) { r[31] ^= 0x01; }), false},
        {"zero transmit", with([](auto& r) { std::fill(r.begin() + 40, r.end(), 0); }), false},
    };
    for (const auto& c : cases) {
        const auto decoded = NtpPacket::DecodeReply(c.reply, kOriginate);
        EXPECT_EQ(decoded.IsOk(), c.accepted) << c.name << ": " << decoded.Error();
        if (!c.accepted) {
            EXPECT_FALSE(decoded.Error().empty()) << c.name;
        }
    }
}

}  // namespace
}  // namespace pev
