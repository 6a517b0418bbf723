// The panel's wipe of the server account and the device's data, against the local game
// servers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/auth/nakama_authenticator.h"
#include "backend/game_servers_fixture.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/server/errors.h"
#include "qa/panel/actions/stored_data_test_actions.h"
#include "support/log_capture.h"

namespace pev {
namespace {

// Signs a device in against a local game server, wipes the account and the device's data through
// the panel's action, and checks the server, the files, the preferences and the quit request. The
// setup has to sign in first, since that creates the account, the id file and the stored token
// that the wipe removes. The cases contrast a full wipe with two failures, a stopped server and no
// sign-in service, after which everything checked is still in place.
class DeleteServerAccountTest : public test::GameServersFixture {
  protected:
    void SetUp() override {
        GameServersFixture::SetUp();
        // The quit request is static state that outlives a test, so it is cleared here and again
        // in TearDown.
        engine::Application::ResetQuitRequest();
        system = std::make_shared<NakamaSystem>(pair, tokens, [this] { return Now(); });
        Await(system->InitializeAsync());
        ASSERT_TRUE(system->IsInitialized());
        auto authenticator =
            std::make_shared<NakamaAuthenticator>(tokens, pair, system, nullptr, core);
        container->Bind<NakamaAuthenticator>().FromInstance(authenticator);
        actions = container->Instantiate<StoredDataTestActions>();
        // The device's id file is the sign-in's own, made by the sign-in above.
        ASSERT_TRUE(File::Exists(data.File("device_id")));
        // One file in the root, one directly in Nkmbckp and one in PD: the wipe takes the first
        // two and leaves the third.
        for (const char* file : {"playerData.json", "Nkmbckp/crd", "PD/crd.json"}) {
            Directory::Create(Path::GetDirectoryName(data.File(file)));
            ASSERT_TRUE(File::WriteAllText(data.File(file), "x"));
        }
        // Guards the later check that the key is gone, which would pass trivially if it had never
        // been stored.
        ASSERT_TRUE(engine::Preferences::HasKey(tokens->DeviceAuthTokenKey));
    }
    void TearDown() override { engine::Application::ResetQuitRequest(); }

    // The status the production server answers a sign-in of the device `id` that may not
    // make an account; 200 when it finds one.
    long DeviceSignInStatus(const std::string& id) {
        // The lookup must not create an account, or asking after the wipe would make a new one and
        // answer 200.
        auto signIn = productionClient->AuthenticateDeviceAsync(id, std::nullopt, false);
        EXPECT_TRUE(main.RunUntil([&] { return signIn.IsCompleted(); }));
        try {
            // Throws the server's refusal, whose status becomes the answer; any other exception
            // goes on to the test.
            signIn.GetResult();
            return 200;
        } catch (const server::ApiResponseException& e) {
            return e.StatusCode();
        }
    }

    test::LogCapture log;
    std::shared_ptr<NakamaAuthTokens> tokens = std::make_shared<NakamaAuthTokens>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<NakamaSystem> system;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<StoredDataTestActions> actions;
};

TEST_F(DeleteServerAccountTest, TheAccountThePreferencesAndTheTopFilesGoThenTheAppQuits) {
    // Read before the wipe, because the id file is deleted with the rest and the last check must
    // ask for the same device.
    const std::string deviceId = engine::Application::deviceUniqueIdentifier();
    // Shows that the account exists, so the 404 at the end can only follow from the deletion.
    ASSERT_EQ(DeviceSignInStatus(deviceId), 200);
    Await(actions->DeleteNakamaAllData());

    EXPECT_FALSE(engine::Preferences::HasKey(tokens->DeviceAuthTokenKey));
    EXPECT_FALSE(File::Exists(data.File("device_id")));
    EXPECT_FALSE(File::Exists(data.File("playerData.json")));
    EXPECT_FALSE(File::Exists(data.File("Nkmbckp/crd")));
    EXPECT_TRUE(File::Exists(data.File("PD/crd.json")));
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_FALSE(log.Contains(StoredDataTestActions::kDeleteFailed));
    EXPECT_EQ(DeviceSignInStatus(deviceId), 404) << "the device's account is gone";
}

TEST_F(DeleteServerAccountTest, WithoutTheServerOrTheSignInNothingIsDeletedAndTheAppRuns) {
    // With the server gone the account can't be deleted, and the action must stop before it
    // touches local data: the token and the files are what a later attempt needs.
    production->Stop();
    Await(actions->DeleteNakamaAllData());
    EXPECT_TRUE(log.Contains(StoredDataTestActions::kDeleteFailed));
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_TRUE(engine::Preferences::HasKey(tokens->DeviceAuthTokenKey));
    EXPECT_TRUE(File::Exists(data.File("device_id")));
    EXPECT_TRUE(File::Exists(data.File("Nkmbckp/crd")));

    // No sign-in service in this scene: logged, and nothing changes either.
    log.Clear();
    // Built from an empty container beside the fixture's own actions, so only the sign-in service
    // is absent while the device's files are still there to be checked.
    auto alone = di::Container::Create()->Instantiate<StoredDataTestActions>();
    Await(alone->DeleteNakamaAllData());
    EXPECT_TRUE(log.Contains("No game-server sign-in in this scene"));
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_TRUE(File::Exists(data.File("device_id")));
}

}  // namespace
}  // namespace pev
