#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pev::game_server {

// The claims of the server's session tokens (HS256 web tokens). An auth token and its refresh
// token share one token id ("tid"), so revoking the id ends both.
struct TokenClaims {
    std::string tid;
    std::string uid;
    std::string usn;
    std::int64_t exp = 0;  // Unix seconds
    std::int64_t iat = 0;
    nlohmann::json vrs = nlohmann::json::object();
};

std::string SignToken(const TokenClaims& claims, std::string_view key);
// The claims when the token is a well-formed HS256 token signed with `key`; expiry and
// revocation are the caller's checks.
std::optional<TokenClaims> VerifyToken(std::string_view token, std::string_view key);

}  // namespace pev::game_server
