/*
 * Takes tokens made by the local Google, Apple and social sign-ins and presents them to a real
 * game server running in the same process. Each test obtains a token, sends it through the
 * HttpClient of a fresh device and checks the session or the HTTP status, then the users the
 * server lists. Sign-in callbacks need frames to run, while server calls end on worker threads and
 * are awaited with Finish. The Apple path works only after the platform has been set to iPhone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The local game server is a development tool beside the platform, not a layer of it.
#include <game_server.h>

#include "platform/engine/application.h"
#include "platform/sdk/apple_sign_in_local.h"
#include "platform/sdk/google_sign_in_local.h"
#include "platform/sdk/local_services.h"
#include "platform/sdk/sdk_files.h"
#include "platform/server/errors.h"
#include "platform/server/http_client.h"
#include "sdk_fixture.h"

namespace pev::sdk {
namespace {

// A raw nonce and its SHA-256 in lower-case hex, as the sign-in provider hands them over.
constexpr const char* kRawNonce = "abc";
constexpr const char* kNonceHash =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// The stand-ins' tokens against the local game server on 127.0.0.1 (a free port).
class SignInServerTest : public test::SdkTest {
  protected:
    // The server must be running before Device is called, because the port is known only then. A
    // failed start ends the test here with the server's error as its message.
    void SetUp() override {
        server = std::make_unique<game_server::GameServer>(game_server::GameServerSettings{},
                                                           [] { return 1'800'000'000; });
        auto started = server->Start();
        ASSERT_TRUE(started) << started.Error();
    }
    void TearDown() override {
        // The platform is process-wide state that the Apple test changes, so the value saved in
        // `platform_` is put back after every test.
        engine::Application::SetPlatform(platform_);
        if (server) server->Stop();
    }

    // A fresh device: its own client of the server, kept for the test (a client's end drops
    // its calls in flight).
    server::HttpClient* Device() {
        // Each call makes another client, so two calls stand for two devices with no session in
        // common. The returned pointer is borrowed: `devices` owns the client until the test ends.
        // It is null, with a failure noted, when the client could not be made.
        server::ClientSettings settings;
        settings.host = "127.0.0.1";
        settings.port = server->Port();
        settings.serverKey = server->Settings().serverKey;
        auto client = server::HttpClient::Create(settings);
        EXPECT_TRUE(client) << client.Error();
        if (!client) return nullptr;
        devices.push_back(client.Value());
        return devices.back().get();
    }

    // The transfers end on workers: frames that move no time until the task is done.
    template <class T>
    bool Finish(const tasks::Task<T>& task) {
        return app.SettleUntil([&] { return task.IsCompleted(); });
    }

    // The settings file is rewritten on each call and read when the service is built, so the
    // subject must be written first. A sign-in that does not succeed gives an empty string.
    std::string GoogleToken(const std::string& subject) {
        WriteSettings(files::kGoogleSignIn, {{"subject", subject}});
        LocalGoogleSignIn google;  // from the data folder's settings, as a headless run
        google.InstallConfiguration({"web-client", false, true, true});
        auto user = google.SignIn();
        EXPECT_TRUE(Finish(user));
        return user.IsCompletedSuccessfully() ? user.GetResult().idToken : "";
    }

    // Needs a supported platform, since CreateManager gives null otherwise. The nonce passed in is
    // the hash, and it becomes the last part of the token.
    std::string AppleToken(const std::string& nonce) {
        auto apple = std::make_shared<LocalAppleSignIn>(AppleSignInControls{});
        apple->Controls().subject = "alice";
        auto manager = apple->CreateManager();
        EXPECT_NE(manager, nullptr);
        if (!manager) return "";
        std::string token;
        manager->LoginWithAppleId(
            {kAppleLoginIncludeFullName | kAppleLoginIncludeEmail, nonce, ""},
            [&](std::shared_ptr<const AppleCredential> credential) {
                // The bytes are copied into the string, so the token does not depend on the
                // credential after the callback.
                const auto& bytes = credential->AsAppleId()->identityToken;
                token.assign(bytes.begin(), bytes.end());
            },
            [](const AppleError&) { ADD_FAILURE() << "the sign-in failed"; });
        // The manager delivers its answer only from Update, so the condition calls it on every
        // check; frames alone would never fill the token.
        app.RunUntil([&] {
            manager->Update();
            return !token.empty();
        });
        return token;
    }

    // The HTTP status the call failed with; 0 when it succeeded.
    template <class T>
    long StatusOf(tasks::Task<T> task) {
        // GetResult throws what the task failed with. Only a server response error is turned into
        // its status; any other exception leaves this function and fails the test.
        EXPECT_TRUE(Finish(task));
        try {
            task.GetResult();
        } catch (const server::ApiResponseException& e) {
            return e.StatusCode();
        }
        return 0;
    }

    // The member shares its name with the namespace, but lookup before "::" skips variables, so
    // `server::HttpClient` still means the namespace.
    std::unique_ptr<game_server::GameServer> server;
    std::vector<std::shared_ptr<server::HttpClient>> devices;
    // Read while the fixture is constructed, before a test body can change the platform.
    engine::RuntimePlatform platform_ = engine::Application::platform();
};

TEST_F(SignInServerTest, OneGoogleSubjectBringsTwoFreshDevicesOntoOneUser) {
    const std::string token = GoogleToken("alice");
    ASSERT_EQ(token, "google:alice");
    auto first = Device()->AuthenticateGoogleAsync(token);
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(first.GetResult()->Created());

    // The second device signs in with a token of the same subject, and the server must find the
    // existing user instead of creating one.
    auto second = Device()->AuthenticateGoogleAsync(GoogleToken("alice"));
    ASSERT_TRUE(Finish(second));
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(second.GetResult()->Created());
    EXPECT_EQ(second.GetResult()->UserId(), first.GetResult()->UserId());

    // Another subject shows that users are told apart by the token and not merged by the sign-in
    // method.
    auto other = Device()->AuthenticateGoogleAsync(GoogleToken("bob"));
    ASSERT_TRUE(Finish(other));
    ASSERT_TRUE(other.IsCompletedSuccessfully());
    EXPECT_NE(other.GetResult()->UserId(), first.GetResult()->UserId());
    // Tokens begin with "google:", so searching for the prefix catches the token of either subject
    // in the log.
    for (const auto& message : log.Messages())
        EXPECT_EQ(message.find("google:"), std::string::npos);
}

TEST_F(SignInServerTest, AnAppleTokenCountsOnlyWithTheRawNonceOfItsHash) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    const std::string token = AppleToken(kNonceHash);
    ASSERT_EQ(token, std::string("apple:alice:") + kNonceHash);
    // The token carries the hash of "abc". "abd" differs in one letter and hashes to something
    // else, so the server answers 401, as it does below when no nonce is sent.
    EXPECT_EQ(StatusOf(Device()->AuthenticateAppleAsync(token, {{"nonce", "abd"}})), 401);
    EXPECT_EQ(StatusOf(Device()->AuthenticateAppleAsync(token)), 401);
    auto accepted = Device()->AuthenticateAppleAsync(token, {{"nonce", kRawNonce}});
    EXPECT_EQ(StatusOf(accepted), 0);
    // A sign-in given no nonce cannot sign in at all.
    EXPECT_EQ(StatusOf(Device()->AuthenticateAppleAsync(AppleToken(""), {{"nonce", ""}})), 401);
    // Four attempts, one user: the refused ones must not leave an account behind.
    EXPECT_EQ(server->ListUsers().size(), 1u);
    for (const auto& message : log.Messages()) EXPECT_EQ(message.find("apple:"), std::string::npos);
}

TEST_F(SignInServerTest, TheSocialAccessTokenSignsIn) {
    LocalSocialSdk social(SocialControls{});
    social.Controls().subject = "alice";
    social.Initialize([] {}, [](bool) {});
    // Initialization completes in a frame, not inside the call, and so does the login below; each
    // needs its own frame before the next step.
    app.RunFrame();
    social.LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                    [](const SocialLoginResult&) {});
    app.RunFrame();
    ASSERT_TRUE(social.CurrentAccessToken());
    auto session = Device()->AuthenticateFacebookAsync(social.CurrentAccessToken()->tokenString);
    EXPECT_EQ(StatusOf(session), 0);
    // Must hold before the first user is read, since indexing an empty list is undefined.
    ASSERT_EQ(server->ListUsers().size(), 1u);
    EXPECT_EQ(server->ListUsers()[0].facebookId, "alice");
}

}  // namespace
}  // namespace pev::sdk
