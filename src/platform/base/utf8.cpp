/*
 * Validates UTF-8 and converts it to and from code points and UTF-16. Decoding rests on
 * DecodeNext, which moves the position only on success, so each caller chooses how to treat a
 * malformed byte: IsValid, Decode and TextFromBytes stop there, while CodePointCount, Sanitize and
 * ToUtf16 step over one byte and go on. Append is the encoding counterpart and replaces values
 * that UTF-8 cannot carry.
 */
#include "platform/base/utf8.h"

namespace pev::utf8 {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}

}  // namespace

// An empty result means either the end of the text or a malformed sequence, so callers compare pos
// with the size first to tell them apart.
std::optional<char32_t> DecodeNext(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data()) + pos;
    const std::size_t left = text.size() - pos;
    const unsigned char c0 = s[0];
    if (c0 < 0x80u) {
        pos += 1;
        return c0;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    // Smallest code point that needs the sequence length found below; it serves to reject overlong
    // forms.
    char32_t min = 0;
    if ((c0 & 0xE0u) == 0xC0u) {
        len = 2, cp = c0 & 0x1Fu, min = 0x80;
    } else if ((c0 & 0xF0u) == 0xE0u) {
        len = 3, cp = c0 & 0x0Fu, min = 0x800;
    } else if ((c0 & 0xF8u) == 0xF0u) {
        len = 4, cp = c0 & 0x07u, min = 0x10000;
    } else {
        // A continuation byte in lead position, or a byte from 0xF8 up, cannot start a sequence.
        return std::nullopt;
    }
    if (left < len) return std::nullopt;
    for (std::size_t i = 1; i < len; ++i) {
        if (!IsContinuation(s[i])) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (s[i] & 0x3Fu);
    }
    // Overlong forms such as C0 AF, which would decode to 0x2F, are refused along with surrogates
    // and values past the Unicode limit.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    pos += len;
    return cp;
}

bool IsValid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!DecodeNext(text, pos)) return false;
    }
    return true;
}

bool HasBom(std::string_view text) {
    return text.starts_with(kBom);
}

std::string_view StripBom(std::string_view text) {
    return HasBom(text) ? text.substr(kBom.size()) : text;
}

// Mirrors DecodeNext: the lead byte carries the length and top bits, each later byte six more, so
// U+20AC becomes E2 82 AC. Surrogates and values above 0x10FFFF are written as the replacement
// character, so what is appended is valid UTF-8.
void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(char32_t cp) {
    std::string out;
    Append(out, cp);
    return out;
}

std::optional<std::u32string> Decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto cp = DecodeNext(text, pos);
        if (!cp) return std::nullopt;
        out.push_back(*cp);
    }
    return out;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

// Each byte at which decoding fails counts as one, which matches the replacement characters
// Sanitize would put there: a cut-off E2 82 counts as two.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!DecodeNext(text, pos)) ++pos;
        ++count;
    }
    return count;
}

std::string Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (DecodeNext(text, pos)) {
            // Well-formed sequences are copied as they are, without being encoded again.
            out.append(text.substr(start, pos - start));
        } else {
            Append(out, kReplacementCharacter);
            ++pos;
        }
    }
    return out;
}

Result<std::string> FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            // The length test comes first, so a high surrogate at the very end is reported without
            // reading past the text.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return Fail("unpaired high surrogate at UTF-16 index " + std::to_string(i));
            }
            // Each half supplies ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i then skips the low half.
            u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return Fail("unpaired low surrogate at UTF-16 index " + std::to_string(i));
        }
        Append(out, u);
    }
    return out;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = kReplacementCharacter;
        if (auto decoded = DecodeNext(text, pos)) {
            cp = *decoded;
        } else {
            ++pos;
        }
        // Reverses the pairing in FromUtf16: 0x1F600 less 0x10000 is 0xF600, which splits into
        // 0x3D and 0x200, giving D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

Result<std::string> TextFromBytes(std::span<const std::uint8_t> bytes) {
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    view = StripBom(view);
    std::size_t pos = 0;
    while (pos < view.size()) {
        if (!DecodeNext(view, pos)) {
            // The position still marks the start of the bad sequence, and it counts from after any
            // byte order mark that was removed.
            return Fail("not valid UTF-8 text (malformed byte at offset " + std::to_string(pos) +
                        ")");
        }
    }
    return std::string(view);
}

std::vector<std::uint8_t> BytesFromText(std::string_view text) {
    // Two pointers select the vector's range constructor, which copies the bytes unchanged and
    // unchecked.
    return {reinterpret_cast<const std::uint8_t*>(text.data()),
            reinterpret_cast<const std::uint8_t*>(text.data()) + text.size()};
}

}  // namespace pev::utf8
