/*
 * Converts bytes to Base64 text and back, in the standard and the URL-safe alphabet. Encode and
 * Decode do the work through OpenSSL's block functions; the URL-safe pair only translates
 * characters and padding around them. Decode checks the text itself before OpenSSL sees it, so
 * that errors can name an offset and the padding count is known for trimming the result.
 */
#include "platform/base/base64.h"

#include <openssl/evp.h>

namespace pev::base64 {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // EVP_EncodeBlock writes 4 characters per 3 bytes plus a terminating NUL, no line breaks.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    // Cuts off the NUL: 5 bytes reserve 9 characters and keep 8. A negative result becomes the
    // empty text.
    out.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
    return out;
}

std::string EncodeText(std::string_view bytes) {
    return Encode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

Result<std::vector<std::uint8_t>> Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsAsciiSpace(c)) continue;
        // Once a '=' is counted, a later alphabet character fails below, which keeps padding at
        // the end.
        if (c == '=') {
            ++padding;
        } else if (!IsAlphabet(c)) {
            return Fail("invalid Base64 character at offset " + std::to_string(i));
        } else if (padding > 0) {
            return Fail("Base64 padding is followed by data at offset " + std::to_string(i));
        }
        compact.push_back(c);
    }
    // The length is measured without the skipped white space, so wrapped lines do not disturb it.
    if (compact.size() % 4 != 0) {
        return Fail("Base64 length " + std::to_string(compact.size()) +
                    " is not a multiple of four");
    }
    // Catches "A===", whose length of four passes the check above.
    if (padding > 2) return Fail("Base64 text has more than two padding characters");
    if (compact.empty()) return std::vector<std::uint8_t>{};

    // Sized as if unpadded: "YQ==" gives 3 bytes here, and trimming its 2 padded positions leaves
    // 1.
    std::vector<std::uint8_t> out(compact.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                        static_cast<int>(compact.size()));
    if (written < 0 || static_cast<std::size_t>(written) != out.size()) {
        return Fail("Base64 text could not be decoded");
    }
    // EVP_DecodeBlock counts the padded positions as zero bytes.
    out.resize(out.size() - padding);
    return out;
}

std::string EncodeUrl(std::span<const std::uint8_t> bytes) {
    std::string out = Encode(bytes);
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return out;
}

std::string EncodeUrlText(std::string_view bytes) {
    return EncodeUrl({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

Result<std::vector<std::uint8_t>> DecodeUrl(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        // '+' and '/' must be refused before the translation, or Decode would accept both
        // alphabets. White space is refused here because Decode would skip it.
        if (c == '+' || c == '/' || IsAsciiSpace(c)) {
            return Fail("invalid URL-safe Base64 character '" + std::string(1, c) + "'");
        }
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    // Restores the padding: 6 characters gain two '=', 8 gain none. A remainder of one gains
    // three, which Decode refuses. Text that already has a '=' is passed on as it is and must be
    // complete.
    if (standard.find('=') == std::string::npos)
        standard.append((4 - standard.size() % 4) % 4, '=');
    return Decode(standard);
}

}  // namespace pev::base64
