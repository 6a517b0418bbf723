/*
 * Creates, parses, prints and hashes 128-bit identifiers. The bytes stay in text order, so Format
 * and TryParse undo each other without any swapping. Parse adds an error message to TryParse, and
 * both text forms come from Format.
 */
#include "platform/base/guid.h"

#include <openssl/rand.h>

#include <random>

namespace pev {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A fixed ASCII set, so the result does not depend on the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Format(const Guid::Bytes& bytes, bool dashes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // These are byte indexes: dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and
        // 12 digits, 36 characters in all.
        if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) out.push_back('-');
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return out;
}

}  // namespace

Guid Guid::NewGuid() {
    Bytes bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // OpenSSL's generator failing is near impossible; the OS device is the fallback.
        std::random_device device;
        for (auto& b : bytes) b = static_cast<std::uint8_t>(device());
    }
    // Only the high half changes: 0xAB becomes 0x4B, so the third group of the text starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10: 0xFF becomes 0xBF, so the fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = TrimSpaces(text);
    // The length after trimming alone picks the form; dashes in a 32-character text fail as
    // non-hex digits.
    const bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32) return std::nullopt;
    Bytes bytes{};
    std::size_t digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (dashed && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int v = HexValue(text[i]);
        if (v < 0) return std::nullopt;
        // `digit` counts hex digits and skips dashes. An even one fills the high half: "3f" gives
        // 0x30, then 0x3F. This relies on the bytes starting at zero.
        bytes[digit / 2] =
            static_cast<std::uint8_t>(bytes[digit / 2] | (digit % 2 == 0 ? v << 4 : v));
        ++digit;
    }
    return Guid(bytes);
}

Result<Guid> Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text)) return *guid;
    // Quotes at most 64 characters, so a long input cannot swell the message.
    return Fail("not a Guid: \"" + std::string(text.substr(0, 64)) + "\"");
}

std::string Guid::ToString() const {
    return Format(bytes_, true);
}

std::string Guid::ToStringN() const {
    return Format(bytes_, false);
}

}  // namespace pev

std::size_t std::hash<pev::Guid>::operator()(const pev::Guid& guid) const noexcept {
    // FNV-1a over the bytes: stable across runs, good enough for table lookups.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint8_t b : guid.ToByteArray()) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return static_cast<std::size_t>(h);
}
