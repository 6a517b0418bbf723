#include "platform/base/md5.h"

#include <openssl/evp.h>

#include "platform/base/base64.h"

namespace pev::md5 {

Digest Compute(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    unsigned int size = 0;
    // EVP_Digest only fails when the provider lacks MD5, which the default provider never does;
    // the zero digest is then the answer rather than garbage.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 ||
        size != digest.size()) {
        digest.fill(0);
    }
    return digest;
}

Digest Compute(std::string_view text) {
    return Compute({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string Base64(std::string_view text) {
    return base64::Encode(Compute(text));
}

std::string Hex(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const Digest digest = Compute(text);
    std::string out;
    out.reserve(digest.size() * 2);
    for (std::uint8_t b : digest) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

}  // namespace pev::md5
