/*
 * Builds signed tokens locally and checks how a session is read back from them, using no server
 * and no real clock. Each test restores a session from an auth and refresh pair, then reads its
 * fields, asks about expiry at a chosen time, prints it or updates it. Times are offsets from one
 * fixed issue time, so the expected expiries follow from the arguments alone.
 */
#include "platform/server/session.h"

#include <gtest/gtest.h>

#include <session_tokens.h>

#include "platform/base/base64.h"

namespace pev::server {
namespace {

constexpr std::int64_t kIat = 1'800'000'000;

// Takes `exp` as absolute Unix seconds, not a lifetime. Signing the refresh token with another key
// gives it a signature of its own.
std::string Token(std::int64_t exp, const std::string& key = "k") {
    game_server::TokenClaims claims;
    claims.tid = "t-1";
    claims.uid = "user-1";
    claims.usn = "annName";
    claims.iat = kIat;
    claims.exp = exp;
    claims.vrs = {{"plan", "a"}};
    return game_server::SignToken(claims, key);
}

TEST(SessionTest, RestoreReadsUserAndExpiriesOffline) {
    const std::string auth = Token(kIat + 3600);
    const std::string refresh = Token(kIat + 7200, "r");
    auto s = Session::Restore(auth, refresh, {"http", "127.0.0.1", 7350});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->UserId(), "user-1");
    EXPECT_EQ(s->Username(), "annName");
    EXPECT_EQ(s->ExpireTime(), kIat + 3600);
    EXPECT_EQ(s->RefreshExpireTime(), kIat + 7200);
    EXPECT_EQ(s->Vars().at("plan"), "a");
    EXPECT_FALSE(s->Created());
    EXPECT_EQ(s->Issuer().ToString(), "http://127.0.0.1:7350");

    const auto at = [](std::int64_t t) { return DateTime::FromUnixSeconds(t); };
    // Expiry is inclusive: with a lifetime of 3600 the session is still valid at second 3599 and
    // expired at 3600 itself.
    EXPECT_FALSE(s->HasExpired(at(kIat + 3599)));
    EXPECT_TRUE(s->HasExpired(at(kIat + 3600)));
    EXPECT_FALSE(s->HasRefreshExpired(at(kIat + 7199)));
    EXPECT_TRUE(s->HasRefreshExpired(at(kIat + 7200)));

    // An empty refresh token is accepted, but counts as expired even at the issue time.
    auto noRefresh = Session::Restore(auth, "");
    ASSERT_TRUE(noRefresh);
    EXPECT_TRUE(noRefresh->HasRefreshExpired(at(kIat)));
}

TEST(SessionTest, EmptyOrDamagedTokensRestoreNothing) {
    const std::string good = Token(kIat + 60);
    const std::string payloadNotJson =
        "eyJhbGciOiJIUzI1NiJ9." + base64::EncodeUrlText("not json") + ".sig";
    const std::string noExpiry =
        "eyJhbGciOiJIUzI1NiJ9." + base64::EncodeUrlText(R"({"uid":"u"})") + ".sig";
    // One bad half rejects the whole pair: a good auth token with a damaged refresh token restores
    // nothing, although an empty refresh token would pass.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},       {"", good},        {"garbage", ""},
        {"a.b", ""},    {"a.%%%.c", ""},   {payloadNotJson, ""},
        {noExpiry, ""}, {good, "damaged"}, {good.substr(0, 20), good},
    };
    for (const auto& [auth, refresh] : cases) {
        EXPECT_FALSE(Session::Restore(auth, refresh)) << "'" << auth << "' / '" << refresh << "'";
    }
}

TEST(SessionTest, TextFormShowsUserAndExpiriesButNoToken) {
    const std::string auth = Token(kIat + 3600);
    const std::string refresh = Token(kIat + 7200, "r");
    auto s = Session::Restore(auth, refresh, {}, true);
    const std::string text = s->ToString();
    EXPECT_NE(text.find("user-1"), std::string::npos);
    EXPECT_NE(text.find("Created=True"), std::string::npos);
    EXPECT_NE(text.find(std::to_string(kIat + 3600)), std::string::npos);
    EXPECT_NE(text.find(std::to_string(kIat + 7200)), std::string::npos);
    // Looks for the last segment (signature) and the first (header) of both tokens in the printed
    // text.
    for (const auto& token : {auth, refresh}) {
        EXPECT_EQ(text.find(token.substr(token.rfind('.') + 1)), std::string::npos);
        EXPECT_EQ(text.find(token.substr(0, token.find('.'))), std::string::npos);
    }
}

TEST(SessionTest, UpdateTakesAReadablePairOnly) {
    auto s = Session::Restore(Token(kIat + 60), Token(kIat + 120, "r"));
    ASSERT_TRUE(s);
    // A failed update must leave the old expiry in place. The later successful one passes no
    // refresh token, so the earlier refresh expiry of 120 stays.
    EXPECT_FALSE(s->Update("broken", ""));
    EXPECT_EQ(s->ExpireTime(), kIat + 60);
    EXPECT_TRUE(s->Update(Token(kIat + 600), ""));
    EXPECT_EQ(s->ExpireTime(), kIat + 600);
    EXPECT_EQ(s->RefreshExpireTime(), kIat + 120);
}

}  // namespace
}  // namespace pev::server
