/*
 * Turns a pair of web tokens into a session and answers whether it has expired, without any
 * request. Restore builds an empty session and passes both texts to Update, the one place where
 * token claims enter the fields. Update reads them through ReadToken, and a later refresh takes
 * the same path. The expiry checks compare the stored seconds with a caller's time brought to Unix
 * seconds.
 */
#include "platform/server/session.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "platform/base/base64.h"

namespace pev::server {

namespace {

struct TokenPayload {
    std::string uid;
    std::string usn;
    std::int64_t exp = 0;
    std::map<std::string, std::string> vars;
};

// The claims of a web token's middle part; the signature is the server's to check.
std::optional<TokenPayload> ReadToken(std::string_view token) {
    const auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto bytes = base64::DecodeUrl(token.substr(first + 1, second - first - 1));
    if (!bytes) return std::nullopt;
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    const auto claims = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (claims.is_discarded() || !claims.is_object()) return std::nullopt;
    const auto exp = claims.find("exp");
    // The expiry is the one claim a token must have; a fraction or a quoted number is refused too.
    if (exp == claims.end() || !exp->is_number_integer()) return std::nullopt;
    TokenPayload payload;
    payload.exp = exp->get<std::int64_t>();
    // The other claims are optional here: one that is absent or of the wrong type leaves its field
    // empty.
    if (auto uid = claims.find("uid"); uid != claims.end() && uid->is_string()) {
        payload.uid = uid->get<std::string>();
    }
    if (auto usn = claims.find("usn"); usn != claims.end() && usn->is_string()) {
        payload.usn = usn->get<std::string>();
    }
    if (auto vrs = claims.find("vrs"); vrs != claims.end() && vrs->is_object()) {
        for (const auto& [k, v] : vrs->items()) {
            if (v.is_string()) payload.vars[k] = v.get<std::string>();
        }
    }
    return payload;
}

std::int64_t UnixSecondsOf(const DateTime& now) {
    // Only a Local time is converted; one of any other kind is taken as UTC already.
    const DateTime utc = now.Kind() == DateTimeKind::Local ? now.ToUniversalTime() : now;
    return utc.ToUnixSeconds();
}

}  // namespace

std::string SessionIssuer::ToString() const {
    // A colon in the host means an IPv6 address, which needs brackets to keep it apart from the
    // port: "::1" with port 80 ends in "[::1]:80". The host is therefore held without brackets.
    const bool v6 = host.find(':') != std::string::npos;
    return scheme + "://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::shared_ptr<Session> Session::Restore(std::string_view authToken, std::string_view refreshToken,
                                          SessionIssuer issuer, bool created) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<Session> session(new Session());
    if (!session->Update(authToken, refreshToken)) return nullptr;
    session->created_ = created;
    session->issuer_ = std::move(issuer);
    return session;
}

bool Session::HasExpired(const DateTime& now) const {
    // The expiry second itself counts as expired: with 1000 stored, 999 is still valid and 1000 is
    // not.
    return UnixSecondsOf(now) >= expireTime_;
}

bool Session::HasRefreshExpired(const DateTime& now) const {
    return refreshToken_.empty() || UnixSecondsOf(now) >= refreshExpireTime_;
}

bool Session::Update(std::string_view authToken, std::string_view refreshToken) {
    // Both tokens are read before a field is assigned, so a bad refresh token cannot leave a
    // half-updated session.
    const auto auth = ReadToken(authToken);
    if (!auth || auth->uid.empty()) return false;
    std::optional<TokenPayload> refresh;
    if (!refreshToken.empty()) {
        refresh = ReadToken(refreshToken);
        if (!refresh) return false;
    }
    authToken_ = std::string(authToken);
    userId_ = auth->uid;
    username_ = auth->usn;
    vars_ = auth->vars;
    expireTime_ = auth->exp;
    if (refresh) {
        refreshToken_ = std::string(refreshToken);
        refreshExpireTime_ = refresh->exp;
    }
    return true;
}

std::string Session::ToString() const {
    return "Session(UserId='" + userId_ + "', Created=" + (created_ ? "True" : "False") +
           ", ExpireTime=" + std::to_string(expireTime_) +
           ", RefreshExpireTime=" + std::to_string(refreshExpireTime_) + ")";
}

}  // namespace pev::server
