#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/date_time.h"

namespace pev::server {

// The server a session was obtained from. Sessions are only sent back to it.
struct SessionIssuer {
    std::string scheme;
    std::string host;
    int port = 0;

    bool Empty() const { return host.empty(); }
    bool operator==(const SessionIssuer&) const = default;
    std::string ToString() const;  // "https://host:port"
};

// A signed-in session: both tokens with their expiries and what the auth token says of its
// user. Shared between the caller and the client, which refreshes it in place.
class Session {
  public:
    // The session the two token texts describe, read offline (no request). None when the
    // auth token is empty or unreadable, or a refresh token is given but unreadable; an
    // empty refresh token gives a session that cannot be refreshed.
    static std::shared_ptr<Session> Restore(std::string_view authToken,
                                            std::string_view refreshToken,
                                            SessionIssuer issuer = {}, bool created = false);

    const std::string& AuthToken() const { return authToken_; }
    const std::string& RefreshToken() const { return refreshToken_; }
    // The user was made by the authentication that gave this session.
    bool Created() const { return created_; }
    const std::string& UserId() const { return userId_; }
    const std::string& Username() const { return username_; }
    const std::map<std::string, std::string>& Vars() const { return vars_; }
    // Unix seconds (UTC); 0 when there is no refresh token.
    std::int64_t ExpireTime() const { return expireTime_; }
    std::int64_t RefreshExpireTime() const { return refreshExpireTime_; }
    const SessionIssuer& Issuer() const { return issuer_; }

    // True once `now` has reached the expiry (a local `now` is taken to UTC first).
    bool HasExpired(const DateTime& now) const;
    bool HasRefreshExpired(const DateTime& now) const;

    // Takes a refreshed pair; false, leaving the session as it was, when the auth token is
    // unreadable. An empty refresh token keeps the current one.
    bool Update(std::string_view authToken, std::string_view refreshToken);

    // For logs: user id, Created and both expiries; never a token.
    std::string ToString() const;

  private:
    Session() = default;

    std::string authToken_;
    std::string refreshToken_;
    bool created_ = false;
    std::string userId_;
    std::string username_;
    std::map<std::string, std::string> vars_;
    std::int64_t expireTime_ = 0;
    std::int64_t refreshExpireTime_ = 0;
    SessionIssuer issuer_;
};

}  // namespace pev::server
