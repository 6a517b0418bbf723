/*
 * Signs and checks session tokens made of three base64url parts, header, payload and signature,
 * joined by dots. SignToken serialises the claims and appends a keyed hash of the first two parts.
 * VerifyToken recomputes that hash over the text it received and decodes the JSON after the
 * signature matches. Both go through Hs256, so a token verifies just with the key that signed it.
 */
#include "session_tokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <vector>

#include "platform/base/base64.h"

namespace pev::game_server {

namespace {

// The result is already encoded text, so VerifyToken compares strings and need not decode the
// received signature.
std::string Hs256(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    return base64::EncodeUrl({digest, length});
}

std::optional<nlohmann::json> DecodeJsonPart(std::string_view part) {
    auto bytes = base64::DecodeUrl(part);
    if (!bytes) return std::nullopt;
    // With exceptions turned off, malformed JSON comes back as a discarded value instead of a
    // throw.
    auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

}  // namespace

std::string SignToken(const TokenClaims& claims, std::string_view key) {
    const nlohmann::json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const nlohmann::json payload = {{"tid", claims.tid}, {"uid", claims.uid}, {"usn", claims.usn},
                                    {"vrs", claims.vrs}, {"exp", claims.exp}, {"iat", claims.iat}};
    const std::string signingInput =
        base64::EncodeUrlText(header.dump()) + "." + base64::EncodeUrlText(payload.dump());
    return signingInput + "." + Hs256(key, signingInput);
}

std::optional<TokenClaims> VerifyToken(std::string_view token, std::string_view key) {
    const auto first = token.find('.');
    // Without a first dot the search starts at npos and finds nothing; npos + 1 would wrap to 0.
    const auto second = token.find('.', first == std::string_view::npos ? first : first + 1);
    // Exactly two dots are accepted: "a.b" and "a.b.c.d" both fail.
    if (first == std::string_view::npos || second == std::string_view::npos ||
        token.find('.', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string expected = Hs256(key, token.substr(0, second));
    const std::string_view signature = token.substr(second + 1);
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must match
    // first; its running time does not show where the bytes differ.
    if (signature.size() != expected.size() ||
        CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    auto header = DecodeJsonPart(token.substr(0, first));
    auto payload = DecodeJsonPart(token.substr(first + 1, second - first - 1));
    if (!header || !payload || header->value("alg", "") != "HS256") return std::nullopt;
    // A missing tid, uid or exp, or a claim read here with the wrong type, throws and ends as
    // nullopt. A missing usn or iat falls back to a default, and a vrs that is not an object is
    // ignored.
    try {
        TokenClaims claims;
        claims.tid = payload->at("tid").get<std::string>();
        claims.uid = payload->at("uid").get<std::string>();
        claims.usn = payload->value("usn", "");
        claims.exp = payload->at("exp").get<std::int64_t>();
        claims.iat = payload->value("iat", std::int64_t{0});
        if (payload->contains("vrs") && (*payload)["vrs"].is_object())
            claims.vrs = (*payload)["vrs"];
        return claims;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace pev::game_server
