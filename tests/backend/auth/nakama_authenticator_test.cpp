/*
 * Runs the device, Google, Apple and Facebook sign-in, sign-out and account deletion paths against
 * local game servers, and checks both what the device stores and what the server holds afterwards.
 * The first fixture uses the real client pair and no synchroniser. The second puts a scripted pair
 * in between, so that single server answers can be refused or lost, and adds the data
 * synchroniser; the third also runs engine frames for the provider connections. Within a fixture
 * the token keys, the core model and the system are shared by reference, so a test changes an
 * object and watches the authenticator react. Preferences and the platform are process-wide, so
 * tests and table cases reset what they rely on.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/auth/nakama_authenticator.h"
#include "backend/game_servers_fixture.h"
#include "backend/providers/apple_connection.h"
#include "backend/providers/google_connection.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/apple_sign_in_local.h"
#include "platform/sdk/google_sign_in_local.h"
#include "platform/sdk/local_services.h"
#include "platform/server/errors.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// The synchroniser is passed as null here, so these tests cover sessions and account switching
// without any upload of player data.
class NakamaAuthenticatorTest : public test::GameServersFixture {
  protected:
    void SetUp() override {
        GameServersFixture::SetUp();
        // The system and the authenticator get the same tokens object, so a session the system
        // stores is the one the authenticator finds. The clock is a callback, so moving the
        // fixture's time is seen by an existing system.
        system = std::make_shared<NakamaSystem>(pair, tokens, [this] { return Now(); });
        Await(system->InitializeAsync());
        ASSERT_TRUE(system->IsInitialized());
        authenticator = std::make_shared<NakamaAuthenticator>(tokens, pair, system, nullptr, core);
        // Kept so that TearDown can undo a test that plays another platform.
        platform = engine::Application::platform();
    }
    void TearDown() override {
        engine::Application::SetPlatform(platform);
        engine::Preferences::DeleteKey(NakamaAuthenticator::kGoogleLoggedInKey);
        engine::Preferences::DeleteKey(NakamaAuthenticator::kAppleUserIdKey);
    }
    // Fetches the account again. The provider queries answer from the account the system fetched
    // last, so a link made directly on the pair stays invisible until this has run.
    void ReinitialiseSystem() {
        system->SetIsInitialized(false);
        Await(system->InitializeAsync());
        ASSERT_TRUE(system->IsInitialized());
    }

    std::shared_ptr<NakamaAuthTokens> tokens = std::make_shared<NakamaAuthTokens>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<NakamaSystem> system;
    std::shared_ptr<NakamaAuthenticator> authenticator;
    engine::RuntimePlatform platform{};
};

TEST_F(NakamaAuthenticatorTest, TheDeviceSessionIsRestoredSavedAndDeleted) {
    test::LogCapture log;
    // SetUp has already authorised the device, so there is a stored session to restore and its
    // user must be the one the system works with.
    auto stored = authenticator->GetDeviceSession();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UserId(), system->Session()->UserId());
    EXPECT_TRUE(log.ContainsExact("Nakama | Nakama Auth session  expire time " +
                                  std::to_string(system->Session()->ExpireTime())));
    EXPECT_FALSE(log.Contains(stored->AuthToken())) << "no token in the logs";

    EXPECT_FALSE(authenticator->GetSocialSession()) << "nothing stores a social session";
    // With no session the same log line is written with nothing after "time ", so the text must
    // match up to and including that last space.
    EXPECT_TRUE(log.ContainsExact("Nakama | Nakama Auth session  expire time "));

    // The other server's tokens count as none.
    isTestUser = true;
    EXPECT_FALSE(authenticator->GetDeviceSession());
    isTestUser = false;

    // The session object in stored outlives the deletion of both keys, which lets the next step
    // write it back and compare the tokens.
    authenticator->DeleteSession();
    EXPECT_FALSE(engine::Preferences::HasKey(tokens->DeviceAuthTokenKey));
    EXPECT_FALSE(engine::Preferences::HasKey(tokens->DeviceRefreshTokenKey));
    EXPECT_FALSE(authenticator->GetDeviceSession());

    authenticator->SaveSession(stored);
    auto again = authenticator->GetDeviceSession();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->AuthToken(), stored->AuthToken());
    EXPECT_EQ(again->RefreshToken(), stored->RefreshToken());

    authenticator->SaveSession(nullptr);
    EXPECT_TRUE(authenticator->GetDeviceSession()) << "a missing session keeps the stored one";
}

TEST_F(NakamaAuthenticatorTest, TheProviderQueriesReadTheFetchedAccount) {
    EXPECT_FALSE(authenticator->IsAuthenticateWithGoogle());
    EXPECT_FALSE(authenticator->IsAuthenticateWithApple());
    EXPECT_FALSE(authenticator->IsAuthenticateWithFaceBook());

    // Links on the pair, past the authenticator and the system. The server knows the Google id at
    // once, while the system still holds the account it read in SetUp.
    Await(pair->LinkGoogleAsync(system->Session(), "google:someone"));
    EXPECT_FALSE(authenticator->IsAuthenticateWithGoogle()) << "the account fetched before";
    ReinitialiseSystem();
    EXPECT_TRUE(authenticator->IsAuthenticateWithGoogle());
    EXPECT_FALSE(authenticator->IsAuthenticateWithApple());
    EXPECT_FALSE(authenticator->IsAuthenticateWithFaceBook());

    // The system still holds the account with the Google link, yet the answer turns false: the
    // query needs a stored device session as well as a fetched account.
    authenticator->DeleteSession();
    EXPECT_FALSE(authenticator->IsAuthenticateWithGoogle()) << "no stored device session";

    // Tokens stored but no account fetched: logged, and false.
    authenticator->SaveSession(system->Session());
    // A second system over the same tokens that is never initialised, so a device session can be
    // restored but there is no account to read the providers from.
    auto fresh = std::make_shared<NakamaSystem>(pair, tokens, [this] { return Now(); });
    NakamaAuthenticator unfetched(tokens, pair, fresh, nullptr, core);
    test::LogCapture log;
    EXPECT_FALSE(unfetched.IsAuthenticateWithGoogle());
    EXPECT_TRUE(log.Contains("Nakama | exception "));
}

TEST_F(NakamaAuthenticatorTest, AnyProviderLoggedInCountsAppleOnIPhoneOnly) {
    struct Case {
        engine::RuntimePlatform platform;
        int google;  // the stored mark; 0: none
        bool apple;
        bool expected;
        const char* appleLine;  // null: no Apple line
    };
    // The third row is the telling one: an Apple id is stored on Android and the answer is still
    // false, with no Apple line. The same id on the iPhone in the fourth row gives true.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, 0, false, false, nullptr},
        {engine::RuntimePlatform::Android, 1, false, true, nullptr},
        {engine::RuntimePlatform::Android, 0, true, false, nullptr},
        {engine::RuntimePlatform::IPhonePlayer, 0, true, true,
         "Nakama logout | Apple logged in :True"},
        {engine::RuntimePlatform::IPhonePlayer, 0, false, false,
         "Nakama logout | Apple logged in :False"},
        {engine::RuntimePlatform::IPhonePlayer, 1, false, true,
         "Nakama logout | Apple logged in :False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.platform) << " google " << c.google
                                        << " apple " << c.apple);
        engine::Application::SetPlatform(c.platform);
        // Preferences outlive an iteration. Without this the Google mark from the second row would
        // still be there in the third and turn its expected false into true.
        engine::Preferences::DeleteKey(NakamaAuthenticator::kGoogleLoggedInKey);
        engine::Preferences::DeleteKey(NakamaAuthenticator::kAppleUserIdKey);
        if (c.google)
            engine::Preferences::SetInt(NakamaAuthenticator::kGoogleLoggedInKey, c.google);
        if (c.apple)
            engine::Preferences::SetString(NakamaAuthenticator::kAppleUserIdKey, "apple-id");
        test::LogCapture log;
        EXPECT_EQ(authenticator->AnyProvidersLoggedIn(), c.expected);
        EXPECT_TRUE(log.ContainsExact(std::string("Nakama logout | Google logged in :") +
                                      (c.google ? "True" : "False")));
        if (c.appleLine) {
            // The last row has Google logged in and still expects the Apple line, so the Apple
            // check has to run even when Google alone already decides the answer.
            EXPECT_TRUE(log.ContainsExact(c.appleLine));
        } else {
            EXPECT_FALSE(log.Contains("Apple logged in"));
        }
    }
}

// Signs in with Google as the buttons do and records what the player would see.
struct GoogleSignIn {
    int fails = 0;
    std::vector<bool> successes;
    // Declared last, so it is destroyed before the vector its callback writes to.
    Subscription heard;
};

TEST_F(NakamaAuthenticatorTest, AGoogleSignInLinksTheDevicesAccount) {
    GoogleSignIn seen;
    seen.heard = authenticator->OnLoginSuccess().Subscribe(
        [&](bool isNew) { seen.successes.push_back(isNew); });
    // Starts from 1 so that the 0 expected below can only come from the sign-in.
    engine::Preferences::SetInt("LogoutNakama", 1);
    const std::string deviceUser = system->Session()->UserId();
    auto session =
        Await(authenticator->AuthenticateWithGoogle("google:alice", [&] { ++seen.fails; }));
    ASSERT_TRUE(session);
    // The user id stays the same because the Google id is added to the account the device already
    // had. The success event then carries true; a move to another existing account carries false.
    EXPECT_EQ(session->UserId(), deviceUser);
    EXPECT_EQ(seen.fails, 0);
    EXPECT_EQ(seen.successes, std::vector<bool>{true});
    EXPECT_TRUE(authenticator->OnLoginSequence());
    EXPECT_EQ(engine::Preferences::GetInt("LogoutNakama"), 0);
    // Asks the server with the stored session, so the check covers the link itself and not just
    // what the client remembers.
    auto account = Await(pair->GetAccountAsync(authenticator->GetDeviceSession()));
    EXPECT_TRUE(account.user.googleId.has_value());
}

TEST_F(NakamaAuthenticatorTest, AGoogleIdOfAnotherAccountMovesTheDeviceThere) {
    struct Case {
        const char* name;
        const char* oldProvider;  // the device account's own Google id; null: a guest
        bool oldKept;
    };
    // What happens to the account left behind depends on whether anything else still leads to it.
    // A guest account could not be reached again once the device id moves, while the second one
    // can still be entered through its own Google id.
    const Case cases[] = {{"a guest account is deleted", nullptr, false},
                          {"an account with a provider is kept", "google:carol", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(production->Restart());
        engine::Preferences::DeleteKey(tokens->DeviceAuthTokenKey);
        ReinitialiseSystem();
        auto old = system->Session();
        if (c.oldProvider) {
            // The second initialisation makes the system's copy of the account show the link;
            // without it that copy would still look like a guest's.
            Await(pair->LinkGoogleAsync(old, c.oldProvider));
            ReinitialiseSystem();
        }
        // Puts this Google id on an account other than the device's before the sign-in, so that
        // linking it to the device's account meets a conflict.
        auto existing = Await(pair->AuthenticateGoogleAsync("google:bob"));
        GoogleSignIn seen;
        seen.heard = authenticator->OnLoginSuccess().Subscribe(
            [&](bool isNew) { seen.successes.push_back(isNew); });
        auto session =
            Await(authenticator->AuthenticateWithGoogle("google:bob", [&] { ++seen.fails; }));
        ASSERT_TRUE(session);
        EXPECT_EQ(session->UserId(), existing->UserId());
        EXPECT_EQ(seen.fails, 0);
        EXPECT_EQ(seen.successes, std::vector<bool>{false});
        EXPECT_EQ(authenticator->GetDeviceSession()->UserId(), existing->UserId());
        EXPECT_EQ(system->Session()->UserId(), existing->UserId()) << "re-initialised there";
        // The device id now leads to the provider's account.
        auto again = Await(pair->AuthenticateDeviceAsync(
            engine::Application::deviceUniqueIdentifier(), std::nullopt, false));
        // The last argument is false, so the server may not create an account for an unknown
        // device id. A matching user therefore proves that the device was linked to the existing
        // account.
        EXPECT_EQ(again->UserId(), existing->UserId());
        if (c.oldProvider) {
            auto kept = Await(pair->AuthenticateGoogleAsync(c.oldProvider));
            EXPECT_EQ(kept->UserId(), old->UserId());
        } else {
            // A fault is the expected result here, so the task is run to completion and inspected
            // for it.
            auto gone = pair->GetAccountAsync(old);
            EXPECT_TRUE(main.RunUntil([&] { return gone.IsCompleted(); }));
            EXPECT_TRUE(gone.IsFaulted());
        }
    }
}

TEST_F(NakamaAuthenticatorTest, AGoogleSignInWithoutTheServerFailsAndKeepsTheDevicesAccount) {
    const std::string deviceUser = system->Session()->UserId();
    // The device session was stored in SetUp while the server still ran, so the sign-in starts
    // with valid tokens and fails on the calls themselves.
    production->Stop();
    GoogleSignIn seen;
    seen.heard = authenticator->OnLoginSuccess().Subscribe(
        [&](bool isNew) { seen.successes.push_back(isNew); });
    // Set to true beforehand so that the false checked below shows the failure path clearing it.
    authenticator->SetOnLoginSequence(true);
    auto session =
        Await(authenticator->AuthenticateWithGoogle("google:alice", [&] { ++seen.fails; }));
    EXPECT_FALSE(session);
    EXPECT_EQ(seen.fails, 1) << "the failure popup replaces the busy one";
    EXPECT_TRUE(seen.successes.empty());
    EXPECT_FALSE(authenticator->OnLoginSequence());
    ASSERT_TRUE(authenticator->GetDeviceSession());
    EXPECT_EQ(authenticator->GetDeviceSession()->UserId(), deviceUser) << "still its own";
}

// ---- the provider's answer as the server gives it

// The client pair with the link answers and single calls scripted.
class ScriptedPair : public NakamaClientPair {
  public:
    using NakamaClientPair::NakamaClientPair;
    // What the server is made to answer to a link. Status and message are set separately because
    // the authenticator looks at both when it decides whether a refusal means that the id belongs
    // to another account.
    struct Refusal {
        long status;
        std::string message;
    };
    // Applies to the Google, Apple and Facebook links alike until it is reset; empty passes the
    // call on to the real server. Linking a device has its own flag, so the later steps of a
    // switch can be failed separately.
    std::optional<Refusal> linkRefusal;
    // These three flags fail one call each, before anything reaches the server, so the server's
    // state stays as it was before that call.
    bool failDelete = false;
    bool failUnlink = false;
    bool failLinkDevice = false;

    tasks::Task<void> LinkGoogleAsync(server::SessionPtr session, std::string token) override {
        if (linkRefusal) return Refuse(*linkRefusal);
        return NakamaClientPair::LinkGoogleAsync(std::move(session), std::move(token));
    }
    tasks::Task<void> LinkAppleAsync(server::SessionPtr session, std::string token,
                                     std::map<std::string, std::string> vars) override {
        if (linkRefusal) return Refuse(*linkRefusal);
        return NakamaClientPair::LinkAppleAsync(std::move(session), std::move(token),
                                                std::move(vars));
    }
    tasks::Task<void> LinkFacebookAsync(server::SessionPtr session, std::string token,
                                        bool importFriends) override {
        if (linkRefusal) return Refuse(*linkRefusal);
        return NakamaClientPair::LinkFacebookAsync(std::move(session), std::move(token),
                                                   importFriends);
    }
    tasks::Task<void> DeleteAccountAsync(server::SessionPtr session) override {
        if (failDelete) return Unreachable();
        return NakamaClientPair::DeleteAccountAsync(std::move(session));
    }
    tasks::Task<void> UnlinkDeviceAsync(server::SessionPtr session, std::string id) override {
        if (failUnlink) return Unreachable();
        return NakamaClientPair::UnlinkDeviceAsync(std::move(session), std::move(id));
    }
    tasks::Task<void> LinkDeviceAsync(server::SessionPtr session, std::string id) override {
        if (failLinkDevice) return Unreachable();
        return NakamaClientPair::LinkDeviceAsync(std::move(session), std::move(id));
    }

  private:
    // The co_return is never reached but makes this a coroutine, so the exception goes through the
    // task instead of being thrown straight out of the call. The refusal is taken by value and
    // lives in the coroutine's frame, so resetting linkRefusal does not touch it.
    static tasks::Task<void> Refuse(Refusal refusal) {
        throw server::ApiResponseException(refusal.status, 0, refusal.message);
        co_return;
    }
    // Throws a plain runtime_error rather than an ApiResponseException: no status and no message
    // from the server, as when the connection is lost.
    static tasks::Task<void> Unreachable() {
        throw std::runtime_error("the server went away");
        co_return;
    }
};

// One device with the whole account side: session, synchroniser and authenticator over a
// scripted pair, so single answers of the server can be changed.
class AccountSideTest : public test::GameServersFixture {
  protected:
    void SetUp() override {
        GameServersFixture::SetUp();
        // The callback reads isTestUser when it is called, so a test can turn the pair to the
        // other server by changing the fixture's flag.
        scripted = std::make_shared<ScriptedPair>(testClient, productionClient,
                                                  [this] { return isTestUser; });
        system = std::make_shared<NakamaSystem>(scripted, tokens, [this] { return Now(); });
        Await(system->InitializeAsync());
        ASSERT_TRUE(system->IsInitialized());
        // The core model given here is the one the authenticator and the tests hold, so a level
        // set through core is the level that gets uploaded. The shop controller and the connection
        // checker are left empty.
        synchronizer = std::make_shared<NakamaDataSynchronizer>(
            system, std::make_shared<ConsumableDataAdapter>(system),
            std::make_shared<ConceptDataAdapter>(system), std::make_shared<CoreDataAdapter>(system),
            std::make_shared<AnalyticsDataAdapter>(system),
            std::make_shared<BattlePassDataAdapter>(system),
            std::make_shared<EndlessTreasureDataAdapter>(system), std::make_shared<PlayerData>(),
            di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>>(std::make_shared<PlayerData>()),
            core, std::make_shared<ConceptDataModel>(), std::make_shared<AnalyticsDataModel>(),
            std::make_shared<BattlePassDataModel>(), std::make_shared<EndlessTreasureDataModel>(),
            nullptr, di::Optional<IAPController<PlayerData>>(),
            di::Optional<INetworkConnectionChecker>());
        authenticator =
            std::make_shared<NakamaAuthenticator>(tokens, scripted, system, synchronizer, core);
        // Success and logout events are gathered in fixture members that live for the whole test,
        // so tests with several cases clear them at the start of each.
        heard.Add(authenticator->OnLoginSuccess().Subscribe(
            [this](bool isNew) { successes.push_back(isNew); }));
        heard.Add(authenticator->OnLogout().Subscribe([this] { ++logouts; }));
        platform = engine::Application::platform();
    }
    void TearDown() override {
        // The callbacks write to members of this fixture, so they are dropped before the rest is
        // taken down.
        heard.Clear();
        engine::Application::SetPlatform(platform);
        for (const char* key : {NakamaAuthenticator::kGoogleLoggedInKey,
                                NakamaAuthenticator::kAppleUserIdKey, "LogoutNakama"}) {
            engine::Preferences::DeleteKey(key);
        }
        // Tests install SDK objects through static SetInstance calls, which would otherwise reach
        // beyond the test that made them.
        sdk::ReleaseAllServices();
    }
    // Reads the level straight from the production server's storage, past the client and the
    // synchroniser. Only the core object of the current session's user counts; -1 means there is
    // none or it cannot be parsed, so a missing upload cannot pass for a real level.
    int ServerLevel() {
        for (const auto& object : production->ListObjects()) {
            CoreDataModel read;
            if (object.key == "core" && object.userId == system->Session()->UserId() &&
                json::DeserializeInto(object.value, read)) {
                return read.CurrentLevel();
            }
        }
        return -1;
    }
    // Returns null on failure and counts the failure callback in fails.
    server::SessionPtr SignIn(const std::string& token) {
        return Await(authenticator->AuthenticateWithGoogle(token, [this] { ++fails; }));
    }

    std::shared_ptr<NakamaAuthTokens> tokens = std::make_shared<NakamaAuthTokens>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<ScriptedPair> scripted;
    std::shared_ptr<NakamaSystem> system;
    std::shared_ptr<NakamaDataSynchronizer> synchronizer;
    std::shared_ptr<NakamaAuthenticator> authenticator;
    SubscriptionBag heard;
    std::vector<bool> successes;
    int fails = 0;
    int logouts = 0;
    engine::RuntimePlatform platform{};
};

TEST_F(AccountSideTest, OnlyTheProvidersConflictAnswerSwitchesAccounts) {
    struct Case {
        const char* name;
        const char* provider;
        long status;
        const char* message;
        bool switches;
    };
    // Google and Facebook need both the 409 status and the "already in use" text, so each row with
    // only one of them must fail. For Apple the text is enough: 400 with "Apple ID is already in
    // use." switches.
    const Case cases[] = {
        {"google: 409 without the text", "google", 409, "Conflict", false},
        {"google: the text with another status", "google", 400, "Google ID is already in use.",
         false},
        {"facebook: 409 without the text", "facebook", 409, "Conflict", false},
        {"facebook: the text with another status", "facebook", 500,
         "Facebook ID is already in use.", false},
        {"apple: the text alone", "apple", 400, "Apple ID is already in use.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        successes.clear();
        fails = 0;
        // Gives, for example, "google:other-google". Only the Google branch passes it on; Apple's
        // token also needs the nonce hash, and the Facebook call takes no token.
        const std::string token = std::string(c.provider) + ":" + "other-" + c.provider;
        std::string existingUser;
        if (c.switches) {
            // The switch needs an account to land on, so one is made for this Apple id first. The
            // token carries the hash of the nonce and the raw nonce goes along in the variables.
            existingUser = Await(scripted->AuthenticateAppleAsync(
                                     "apple:other-apple:" + AppleConnection::HashOfNonce("n"),
                                     {{"nonce", "n"}}))
                               ->UserId();
        }
        const std::string deviceUser = system->Session()->UserId();
        // Set only after the account above exists and reset right after the sign-in, so that just
        // the link made by the authenticator is refused.
        scripted->linkRefusal = ScriptedPair::Refusal{c.status, c.message};
        server::SessionPtr session;
        if (std::string(c.provider) == "google") {
            session = SignIn(token);
        } else if (std::string(c.provider) == "apple") {
            session = Await(authenticator->AuthenticateWithApple(
                "apple:other-apple:" + AppleConnection::HashOfNonce("n"), nullptr,
                [this] { ++fails; }, {{"nonce", "n"}}));
        } else {
            // The Facebook sign-in is given no token by its caller, so a local social SDK has to
            // be installed before the call.
            auto social = std::make_shared<sdk::LocalSocialSdk>(sdk::SocialControls{});
            sdk::ISocialSdk::SetInstance(social);
            session = Await(authenticator->AuthenticateWithFacebook([this] { ++fails; }));
        }
        scripted->linkRefusal.reset();
        if (c.switches) {
            ASSERT_TRUE(session);
            EXPECT_EQ(session->UserId(), existingUser);
            EXPECT_EQ(successes, std::vector<bool>{false});
            EXPECT_EQ(fails, 0);
        } else {
            EXPECT_FALSE(session);
            EXPECT_TRUE(successes.empty());
            EXPECT_EQ(fails, 1);
            EXPECT_FALSE(authenticator->OnLoginSequence());
            // A refused link must leave the system on the device's own account, with no partial
            // move.
            EXPECT_EQ(system->Session()->UserId(), deviceUser);
        }
    }
}

TEST_F(AccountSideTest, ASwitchThatFailsLeavesTheDeviceOnAnAccountOfItsOwn) {
    core->SetCurrentLevel(7);
    const std::string deviceUser = system->Session()->UserId();
    // Makes the Google id belong to another account, so that each sign-in below takes the
    // switching path and fails at a later step than the link.
    auto existing = Await(scripted->AuthenticateGoogleAsync("google:bob"));
    struct Case {
        const char* name;
        bool failDelete;
        bool failLinkDevice;
    };
    // The two rows stop the switch at different depths. In the first the guest account cannot be
    // deleted, so the device stays on it. In the second that account is already gone when linking
    // the device fails, so the device needs a new one.
    const Case cases[] = {{"the old account cannot be freed: nothing changes", true, false},
                          {"the device cannot join: it gets its own account again", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fails = 0;
        successes.clear();
        scripted->failDelete = c.failDelete;
        scripted->failLinkDevice = c.failLinkDevice;
        EXPECT_FALSE(SignIn("google:bob"));
        // Cleared before the checks and the next case, so that later calls reach the server again.
        scripted->failDelete = scripted->failLinkDevice = false;
        EXPECT_EQ(fails, 1);
        EXPECT_TRUE(successes.empty());
        EXPECT_EQ(core->CurrentLevel(), 7) << "the device's data stays";
        ASSERT_TRUE(system->Session());
        EXPECT_NE(system->Session()->UserId(), existing->UserId());
        if (c.failDelete) {
            EXPECT_EQ(system->Session()->UserId(), deviceUser);
        } else {
            // The level was only set locally, and the new account starts without data, so reading
            // 7 for its user shows that the device's progress was uploaded after the failed
            // switch.
            EXPECT_EQ(ServerLevel(), 7) << "the device's data went up to its new account";
        }
    }
}

TEST_F(AccountSideTest, ASignOutUploadsLeavesTheAccountAndStartsAGuest) {
    // The mark is set by hand because no GoogleConnection takes part here. It is removed again
    // before the sign-out, so that no provider counts as logged in and the account is really left.
    engine::Preferences::SetInt(NakamaAuthenticator::kGoogleLoggedInKey, 1);
    ASSERT_TRUE(SignIn("google:alice"));
    engine::Preferences::DeleteKey(NakamaAuthenticator::kGoogleLoggedInKey);
    // Brings server and device level before the level changes. The 9 set below exists only on the
    // device at first, so finding it on the server proves that the sign-out uploads before it
    // leaves the account.
    Await(synchronizer->SynchronizeDataByUserStatus(true));
    const std::string account = system->Session()->UserId();
    core->SetCurrentLevel(9);  // progress since the last upload

    ASSERT_TRUE(Await(authenticator->LogoutAllSessions()));
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(authenticator->OnLogoutSequence());
    EXPECT_EQ(engine::Preferences::GetInt("LogoutNakama"), 1);
    ASSERT_TRUE(system->Session());
    // The stored session and the system's session must both point to the new guest; if only one
    // moved, the next start would return to the old account.
    EXPECT_NE(system->Session()->UserId(), account) << "a guest account of its own";
    EXPECT_EQ(authenticator->GetDeviceSession()->UserId(), system->Session()->UserId());
    // The account kept the last progress and is reached by Google alone now.
    auto google = Await(scripted->AuthenticateGoogleAsync("google:alice"));
    EXPECT_EQ(google->UserId(), account);
    // Read with the Google session, since the device's own session now belongs to the guest.
    auto objects = Await(
        scripted->ReadStorageObjectsAsync(google, {{"player_data", "core", google->UserId()}}));
    ASSERT_EQ(objects.size(), 1u);
    CoreDataModel kept;
    ASSERT_TRUE(json::DeserializeInto(objects[0].value, kept));
    EXPECT_EQ(kept.CurrentLevel(), 9);
    auto accountNow = Await(scripted->GetAccountAsync(google));
    // With no device left on the account, the device id can no longer lead back to it.
    EXPECT_TRUE(accountNow.devices.empty());
}

TEST_F(AccountSideTest, ASignOutWithAnotherProviderKeepsTheSession) {
    // A stored Apple id only counts as a login on the iPhone. On Android the same sign-out would
    // find no provider left.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    engine::Preferences::SetString(NakamaAuthenticator::kAppleUserIdKey, "apple-user");
    const std::string authToken = system->Session()->AuthToken();
    ASSERT_TRUE(Await(authenticator->LogoutAllSessions()));
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(authenticator->OnLogoutSequence());
    // Stays 0 because the device keeps its account; the mark becomes 1 only when the sign-out
    // really leaves it.
    EXPECT_EQ(engine::Preferences::GetInt("LogoutNakama"), 0);
    // The token is compared rather than the user id, so even a fresh session for the same account
    // would fail this.
    EXPECT_EQ(authenticator->GetDeviceSession()->AuthToken(), authToken);
}

TEST_F(AccountSideTest, ASignOutWithExpiredTokensStillCompletes) {
    engine::Preferences::SetInt(NakamaAuthenticator::kGoogleLoggedInKey, 1);
    ASSERT_TRUE(SignIn("google:alice"));
    engine::Preferences::DeleteKey(NakamaAuthenticator::kGoogleLoggedInKey);
    const std::string account = system->Session()->UserId();
    struct Case {
        const char* name;
        std::int64_t advance;
    };
    // Each case moves the clock 10 seconds past one lifetime. Every round starts with a newly
    // signed-in session, so the second advance is counted from new tokens and not from those the
    // first case let expire.
    for (const Case& c : {Case{"auth token expired", kAuthSeconds + 10},
                          Case{"both expired", kRefreshSeconds + 10}}) {
        SCOPED_TRACE(c.name);
        logouts = 0;
        // The previous round left this at 1, which would hide a sign-out that fails to set it.
        engine::Preferences::SetInt("LogoutNakama", 0);
        Advance(c.advance);
        ASSERT_TRUE(Await(authenticator->LogoutAllSessions()));
        EXPECT_EQ(logouts, 1);
        EXPECT_EQ(engine::Preferences::GetInt("LogoutNakama"), 1);
        EXPECT_NE(system->Session()->UserId(), account);
        // Back onto the account for the next case.
        ASSERT_TRUE(SignIn("google:alice"));
        EXPECT_EQ(system->Session()->UserId(), account);
    }
}

TEST_F(AccountSideTest, AFailedSignOutChangesNothing) {
    engine::Preferences::SetInt("LogoutNakama", 0);
    const std::string account = system->Session()->UserId();
    // Only the unlinking of the device fails. The sign-out must then report false, raise no logout
    // event and leave the stored session on the same account.
    scripted->failUnlink = true;
    EXPECT_FALSE(Await(authenticator->LogoutAllSessions()));
    EXPECT_EQ(logouts, 0);
    EXPECT_EQ(engine::Preferences::GetInt("LogoutNakama"), 0) << "put back";
    EXPECT_EQ(authenticator->GetDeviceSession()->UserId(), account);
}

TEST_F(AccountSideTest, ADeletionClearsTheMarksOnlyOnceTheServerConfirmed) {
    auto social = std::make_shared<sdk::LocalSocialSdk>(sdk::SocialControls{});
    sdk::ISocialSdk::SetInstance(social);
    engine::Preferences::SetInt(NakamaAuthenticator::kGoogleLoggedInKey, 1);
    engine::Preferences::SetString(NakamaAuthenticator::kAppleUserIdKey, "apple-user");
    // First round: the server does not confirm the deletion. The marks, the stored session and
    // LogoutNakama must stay as they were, or the player would lose the way into an account that
    // still exists.
    scripted->failDelete = true;
    EXPECT_FALSE(Await(authenticator->DeleteAccount()));
    EXPECT_EQ(logouts, 0);
    EXPECT_EQ(engine::Preferences::GetInt("LogoutNakama"), 0);
    EXPECT_EQ(engine::Preferences::GetInt(NakamaAuthenticator::kGoogleLoggedInKey), 1);
    EXPECT_TRUE(authenticator->GetDeviceSession());

    scripted->failDelete = false;
    // Held on to because the deletion removes the stored session, and the old one is needed to ask
    // the server whether the account is gone.
    auto old = system->Session();
    ASSERT_TRUE(Await(authenticator->DeleteAccount()));
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(authenticator->OnLogoutSequence()) << "no sign-out popup after a deletion";
    EXPECT_EQ(engine::Preferences::GetInt("LogoutNakama"), 1);
    EXPECT_FALSE(engine::Preferences::HasKey(NakamaAuthenticator::kGoogleLoggedInKey));
    EXPECT_FALSE(engine::Preferences::HasKey(NakamaAuthenticator::kAppleUserIdKey));
    EXPECT_FALSE(authenticator->GetDeviceSession());
    auto gone = scripted->GetAccountAsync(old);
    ASSERT_TRUE(main.RunUntil([&] { return gone.IsCompleted(); }));
    EXPECT_TRUE(gone.IsFaulted());
}

TEST_F(AccountSideTest, TheTesterSwitchMovesTheDeviceToTheOtherServer) {
    const std::string productionUser = system->Session()->UserId();
    // Drops the requests made during SetUp, so that the lists below hold only what the switch
    // causes.
    ForgetRequests();
    core->SetIsTestUser(false);
    // The condition is never true, so the main loop runs for the full 50 ms and gives an unwanted
    // request the time to show up.
    main.RunUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(NewRequests(*production).empty()) << "the same value does nothing";

    core->SetIsTestUser(true);  // the handler's deletion is issued before the flag is stored
    // The pair chooses the server by this flag on each call. Setting it before the model would
    // send the deletion to the test server and leave the production account behind.
    isTestUser = true;
    // A different user id is part of the condition because the system is still initialised with
    // the production session at the start, which would end the wait too early.
    ASSERT_TRUE(main.RunUntil([&] {
        return system->IsInitialized() && system->Session() &&
               system->Session()->UserId() != productionUser;
    }));
    const auto productionCalls = NewRequests(*production);
    EXPECT_NE(std::find(productionCalls.begin(), productionCalls.end(), "DELETE /v2/account"),
              productionCalls.end());
    EXPECT_FALSE(NewRequests(*testServer).empty()) << "authorised on the test server";
}

TEST_F(AccountSideTest, TheStartUpCheckNeedsMainASessionAndTheOldFileAndRunsOnce) {
    const std::string file =
        Path::Combine(engine::Application::persistentDataPath(), "playerData.json");
    struct Case {
        const char* name;
        const char* scene;
        bool session;
        bool fileThere;
        bool runs;
    };
    // Each of the first three rows lacks exactly one condition, so a run in one of them points at
    // the check that is missing.
    const Case cases[] = {
        {"another scene first", "Map", true, true, false},
        {"no stored session", "Main", false, true, false},
        {"no old file", "Main", true, false, false},
        {"all three", "Main", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept in memory so that the case without a session can restore it afterwards for the rows
        // that follow.
        auto stored = system->Session();
        if (!c.session) authenticator->DeleteSession();
        if (c.fileThere) {
            ASSERT_TRUE(File::WriteAllText(file, "{}"));
        } else {
            File::Delete(file);
        }
        // A new authenticator for each case, because the first scene is used up once it has been
        // reported.
        NakamaAuthenticator fresh(tokens, scripted, system, synchronizer, core);
        test::LogCapture log;
        // In the first row "Map" comes first, so the "Main" after it must not start the check. In
        // the other rows "Main" is the first scene and the second call must change nothing.
        fresh.SceneLoaded(c.scene);
        fresh.SceneLoaded("Main");  // only the first scene counts
        EXPECT_EQ(log.Contains("Nakama | Player data last modified utc "), c.runs);
        if (!c.session) authenticator->SaveSession(stored);
        // Gives work started by the check 20 ms to get going, then waits until the synchroniser is
        // idle, so that a case does not run into the next one.
        main.RunUntil([] { return false; }, std::chrono::milliseconds(20));
        ASSERT_TRUE(main.RunUntil([&] { return !synchronizer->IsBusy(); }));
    }
    File::Delete(file);
}

// The providers over the stand-ins, the server behind them.
class ProvidersOnTheServerTest : public AccountSideTest {
  protected:
    // Runs one engine frame each time the main loop tests the condition, so that work driven by
    // frames and work posted to the main loop advance together. Returns false if the condition is
    // not met before the wait ends.
    bool Pump(const std::function<bool()>& done) {
        return main.RunUntil([&] {
            world.RunFrame();
            return done();
        });
    }
    test::EngineWorld world;
};

TEST_F(ProvidersOnTheServerTest, GoogleSetsItsMarkForTheLinkAndAFailedLinkClearsIt) {
    sdk::IGoogleSignIn::SetInstance(
        std::make_shared<sdk::LocalGoogleSignIn>(sdk::GoogleSignInControls{}));
    GoogleConnection connection(authenticator, {});
    connection.Login();
    // Waits on the connection's own task, which covers the provider's sign-in and the link on the
    // server behind it.
    ASSERT_TRUE(Pump([&] { return connection.LastSignIn().IsCompleted(); }));
    EXPECT_TRUE(GoogleConnection::IsGoogleLoggedIn());
    EXPECT_EQ(successes, std::vector<bool>{true});

    test::LogCapture log;
    // Status 400 with a text that does not say the id is in use, so the authenticator must treat
    // it as a failure and not as a reason to switch accounts.
    scripted->linkRefusal = ScriptedPair::Refusal{400, "Bad token"};
    connection.Login();
    ASSERT_TRUE(Pump([&] { return connection.LastSignIn().IsCompleted(); }));
    // The first login left the mark set, so this also shows that a failed link takes back an
    // earlier mark.
    EXPECT_FALSE(GoogleConnection::IsGoogleLoggedIn());
    EXPECT_TRUE(log.Contains("no popup manager: the sign-in failure is not shown"));
}

TEST_F(ProvidersOnTheServerTest, AppleSendsTheRawNonceAndKeepsAStoredUserId) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    sdk::AppleSignInControls controls;
    controls.userId = "apple-user-1";
    auto apple = std::make_shared<sdk::LocalAppleSignIn>(controls);
    sdk::IAppleSignIn::SetInstance(apple);
    AppleConnection connection(authenticator, {});
    // The cast gives both list elements the type const char*; a bare nullptr next to a string
    // would leave the loop's list without a common type.
    for (const char* stored : {static_cast<const char*>(nullptr), "apple-user-0"}) {
        SCOPED_TRACE(stored ? "a stored id" : "no stored id");
        successes.clear();
        if (stored) {
            engine::Preferences::SetString(AppleConnection::AppleUserIdKey, stored);
        } else {
            engine::Preferences::DeleteKey(AppleConnection::AppleUserIdKey);
        }
        connection.Login();
        // Taken once after Login, so that the loop and the result check refer to the same attempt.
        auto login = connection.LastLogin();
        // The local server takes the token only with the raw nonce whose hash it carries.
        ASSERT_TRUE(Pump([&] {
            // The Apple connection is ticked by hand here, once per frame.
            connection.Tick();
            return login.IsCompleted();
        }));
        ASSERT_TRUE(login.GetResult());
        EXPECT_EQ(successes.size(), 1u);
        // The SDK reports "apple-user-1" in both rounds. With nothing stored that id is saved;
        // with "apple-user-0" stored the old value stays, so a login never overwrites an id that
        // is already there.
        EXPECT_EQ(engine::Preferences::GetString(AppleConnection::AppleUserIdKey),
                  stored ? stored : "apple-user-1");
    }
}

}  // namespace
}  // namespace pev
