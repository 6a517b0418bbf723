/*
 * Checks how player data moves between a device and its account on a test server, and which side
 * wins when they differ. The synchroniser compares levels and the object versions it recorded at
 * its last transfer, then uploads the device's models or downloads the server's. Its record
 * outlives the object, so the tests simulate a restart by destroying the synchroniser and making
 * it again over the same models. A second fixture puts the authentication middle man on top: login
 * and logout events lead to a decision or a backup restore, and then to a reload of the Main
 * scene. The steps are asynchronous, so tests await them or pump the loops until a condition
 * holds.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/game_servers_fixture.h"
#include "backend/sync/nakama_authentication_middle_man.h"
#include "backend/sync/nakama_data_synchronizer.h"
#include "platform/base/json_fields.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/analytics_local.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// One device of an account: its models, its session and its synchroniser.
struct Device {
    // Must be set before Make, which builds the six data adapters around it.
    std::shared_ptr<NakamaSystem> system;
    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
    // A second copy of the consumables, injected under its own id so that it is not confused with
    // playerData.
    std::shared_ptr<PlayerData> uiPlayerData = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<ConceptDataModel> concept_ = std::make_shared<ConceptDataModel>();
    std::shared_ptr<AnalyticsDataModel> analytics = std::make_shared<AnalyticsDataModel>();
    std::shared_ptr<BattlePassDataModel> battlePass = std::make_shared<BattlePassDataModel>();
    std::shared_ptr<EndlessTreasureDataModel> endless =
        std::make_shared<EndlessTreasureDataModel>();
    // Resetting this and calling Make again stands for a restart of the app: the models stay, and
    // whatever the synchroniser remembers must come from storage.
    std::unique_ptr<NakamaDataSynchronizer> sync;

    // Construction already does work: it finishes a pending download at once, and starts an owed
    // decision when a session is up. The shop controller and the connection checker are optional
    // and left empty here.
    void Make() {
        sync = std::make_unique<NakamaDataSynchronizer>(
            system, std::make_shared<ConsumableDataAdapter>(system),
            std::make_shared<ConceptDataAdapter>(system), std::make_shared<CoreDataAdapter>(system),
            std::make_shared<AnalyticsDataAdapter>(system),
            std::make_shared<BattlePassDataAdapter>(system),
            std::make_shared<EndlessTreasureDataAdapter>(system), playerData,
            di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>>(uiPlayerData), core, concept_,
            analytics, battlePass, endless, nullptr, di::Optional<IAPController<PlayerData>>(),
            di::Optional<INetworkConnectionChecker>());
    }
};

// Gives each test a signed-in device with a synchroniser that has not transferred anything yet.
class NakamaDataSynchronizerTest : public test::GameServersFixture {
  protected:
    void SetUp() override {
        GameServersFixture::SetUp();
        device.system = std::make_shared<NakamaSystem>(pair, std::make_shared<NakamaAuthTokens>(),
                                                       [this] { return Now(); });
        Await(device.system->InitializeAsync());
        ASSERT_TRUE(device.system->IsInitialized());
        device.Make();
        // Drops the sign-in's own requests, so that Writes counts only what the test causes.
        ForgetRequests();
    }

    // Counts write requests, not objects: one request can carry several of the six objects.
    int Writes() {
        int n = 0;
        for (const auto& path : NewRequests(*production)) n += path == "PUT /v2/storage";
        return n;
    }
    // The first object stored under the key, or an empty text when the server has none.
    std::string ServerValue(const std::string& key) {
        for (const auto& object : production->ListObjects()) {
            if (object.key == key) return object.value;
        }
        return "";
    }
    int ServerLevel() {
        CoreDataModel core;
        // A missing or unreadable core is reported here, and the level returned is then that of a
        // fresh model.
        EXPECT_TRUE(json::DeserializeInto(ServerValue("core"), core));
        return core.CurrentLevel();
    }
    // Another device of the account writes its core unconditionally.
    void OtherDeviceWritesLevel(int level) {
        CoreDataModel other;
        other.SetCurrentLevel(level);
        // Uses this device's session, so the write lands in the same account, and gives no
        // version, so the server accepts it whatever it holds. It also changes the stored version
        // behind the synchroniser's back.
        Await(productionClient->WriteStorageObjectsAsync(
            device.system->Session(),
            {{"player_data", "core", json::Serialize(other), std::nullopt, 1, 1}}));
    }

    Device device;
};

TEST_F(NakamaDataSynchronizerTest, TheSignInDecision) {
    struct Case {
        const char* name;
        int deviceLevel;
        int otherDeviceLevel;  // 0: nobody else wrote
        // When set, the device first syncs at level 2 and only then reaches deviceLevel, so the
        // server still holds the version this device recorded.
        bool firstSyncedHere;
        int expectedLevel;  // the device's level after the decision
        int expectedServer;
        // Tells the two directions apart: an upload leaves all six objects, a download leaves just
        // the core that the other device wrote.
        std::size_t objects;  // on the server afterwards
    };
    // In the third case both sides stand at 6, so the levels cannot show what happened; the single
    // object does. In the last case the server stays at 2 from the first sync while the device
    // goes on to 7, and since nobody else wrote, the upload brings the server to 7.
    const Case cases[] = {
        {"no server core: upload", 5, 0, false, 5, 5, 6},
        {"server lower: upload", 9, 4, false, 9, 9, 6},
        {"equal after another device wrote: download", 6, 6, false, 6, 6, 1},
        {"higher after another device wrote: download", 3, 8, false, 8, 8, 1},
        {"equal, unchanged since this device synced: upload", 7, 0, true, 7, 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a server without objects; the six left by an upload would spoil the
        // counts that follow.
        ASSERT_TRUE(production->Restart());
        Await(device.system->InitializeAsync());
        // The flag and the stored token are cleared so that the device signs in afresh to the
        // restarted server instead of relying on the earlier session.
        device.system->SetIsInitialized(false);
        engine::Preferences::DeleteKey("nakama.authToken");
        Await(device.system->InitializeAsync());
        device.core->SetCurrentLevel(c.firstSyncedHere ? 2 : c.deviceLevel);
        if (c.firstSyncedHere) {
            Await(device.sync->SynchronizeDataByUserStatus(false));
            device.core->SetCurrentLevel(c.deviceLevel);  // offline progress since
        }
        if (c.otherDeviceLevel) OtherDeviceWritesLevel(c.otherDeviceLevel);
        Await(device.sync->SynchronizeDataByUserStatus(true));
        EXPECT_EQ(device.core->CurrentLevel(), c.expectedLevel);
        EXPECT_EQ(ServerLevel(), c.expectedServer);
        EXPECT_EQ(production->ListObjects().size(), c.objects);
    }
}

TEST_F(NakamaDataSynchronizerTest, AnUploadOverAnUnseenWriteWritesNothingAndTheRuleDecides) {
    device.core->SetCurrentLevel(3);
    // Records the version of the level 3 core. The other device's write then moves the server past
    // it, which is what makes the later upload out of date.
    Await(device.sync->SynchronizeDataByUserStatus(false));
    OtherDeviceWritesLevel(10);
    device.core->SetCurrentLevel(4);
    test::LogCapture log;
    Await(device.sync->LoadDataDeviceToRemote());
    EXPECT_EQ(ServerLevel(), 10) << "the refused write replaced nothing";
    EXPECT_EQ(device.core->CurrentLevel(), 10) << "the rule downloaded the newer copy";
    // This line comes from the decision, so it proves that the refused upload led to one.
    EXPECT_TRUE(log.ContainsExact("Nakama | ON Login is new user False"));
}

TEST_F(NakamaDataSynchronizerTest,
       TheDeviceKeepsItsTesterFlagAndBothConsumableCopiesTakeTheServers) {
    OtherDeviceWritesLevel(12);
    CoreDataModel remote;
    remote.SetCurrentLevel(12);
    remote.SetIsTestUser(true);
    // Replaces the core written above with one at the same level that carries the tester flag, so
    // the flag is the one thing the device must not take over.
    Await(productionClient->WriteStorageObjectsAsync(
        device.system->Session(),
        {{"player_data", "core", json::Serialize(remote), std::nullopt, 1, 1}}));
    test::LogCapture log;
    Await(device.sync->LoadDataRemoteToDevice());
    EXPECT_EQ(device.core->CurrentLevel(), 12);
    EXPECT_FALSE(device.core->IsTestUser());
    // Only the core is on the server, so the download finds no inventory and has to cope with
    // that.
    EXPECT_TRUE(log.ContainsExact("Nakama | Inventory Data is null"));
    // A download is noted as pending until it has been applied; an empty map means that none is
    // left half done.
    EXPECT_TRUE(device.sync->Record().pendingApply.empty());
}

TEST_F(NakamaDataSynchronizerTest, AFailedReadAppliesNothingAndAPendingApplyIsFinishedAtStart) {
    device.core->SetCurrentLevel(2);
    OtherDeviceWritesLevel(15);
    production->Stop();
    auto download = device.sync->LoadDataRemoteToDevice();
    // Waits for completion only, because the task is expected to fault and the fault is examined
    // next.
    ASSERT_TRUE(main.RunUntil([&] { return download.IsCompleted(); }));
    EXPECT_TRUE(download.IsFaulted());
    EXPECT_EQ(device.core->CurrentLevel(), 2) << "nothing applied";

    // A download read whole but killed before it was applied: the next start applies it.
    device.sync.reset();
    NakamaSyncRecord record;
    // Each pending entry is keyed by object and holds the text together with its version, so that
    // applying it can also record the version.
    record.pendingApply["core"] = {{"value", R"({"_currentLevel": 15})"}, {"version", "v1"}};
    ASSERT_TRUE(
        SaveFile::Write(SaveFile::PathOf("nksr"), record, PevEncryptor(SaveKeySetting::Value())));
    device.Make();
    // Nothing is awaited after Make, so the level can only have been applied during construction.
    EXPECT_EQ(device.core->CurrentLevel(), 15);
    EXPECT_EQ(device.sync->Record().versions["core"], "v1");
}

TEST_F(NakamaDataSynchronizerTest, SignedOutNothingMovesAndTriggersMergeIntoOneUpload) {
    // The sign-out mark is a stored preference, so it has to be set back below or it would hold
    // back the second half too.
    engine::Preferences::SetInt("LogoutNakama", 1);
    test::LogCapture log;
    Await(device.sync->LoadDataDeviceToRemote());
    EXPECT_TRUE(log.ContainsExact("Nakama | user signed out"));
    EXPECT_EQ(Writes(), 0);
    engine::Preferences::SetInt("LogoutNakama", 0);

    // A decision and three triggers in one turn: one transfer at a time, two uploads at most.
    auto decision = device.sync->SynchronizeDataByUserStatus(false);
    device.sync->RequestUpload();
    device.sync->RequestUpload();
    device.sync->RequestUpload();
    // Both conditions are needed: an upload merged from the triggers may still run after the
    // decision has completed.
    ASSERT_TRUE(main.RunUntil([&] { return decision.IsCompleted() && !device.sync->IsBusy(); }));
    EXPECT_LE(Writes(), 2);
    EXPECT_EQ(production->ListObjects().size(), 6u);
}

TEST_F(NakamaDataSynchronizerTest, APendingDecisionHoldsUploadsUntilADecisionSucceeds) {
    // While a decision is owed the device's data may be the older copy, so a plain upload must not
    // go out first. Here the server is empty, so the decision itself uploads level 4.
    device.sync->MarkDecisionPending();
    device.core->SetCurrentLevel(4);
    Await(device.sync->LoadDataDeviceToRemote());
    EXPECT_FALSE(device.sync->DecisionPending()) << "the trigger ran the owed decision";
    EXPECT_EQ(ServerLevel(), 4);

    // Owed at the end of a run: the next start decides once the session is up.
    device.sync->MarkDecisionPending();
    device.core->SetCurrentLevel(5);
    device.sync.reset();
    device.Make();
    // The mark survived the old synchroniser. The new one decides on its own but asynchronously,
    // so the test waits for the mark to disappear.
    ASSERT_TRUE(main.RunUntil([&] { return !device.sync->DecisionPending(); }));
    EXPECT_EQ(ServerLevel(), 5);
}

TEST_F(NakamaDataSynchronizerTest, BackupsAreWrittenOncePerSignInAndARestoreForgetsTheVersions) {
    test::LogCapture log;
    device.core->SetCurrentLevel(6);
    // Takes the backup at level 6. The second call at level 9 must not replace it, as the restored
    // 6 shows further down.
    device.sync->BackUpData();
    device.core->SetCurrentLevel(9);
    device.sync->BackUpData();
    EXPECT_TRUE(log.ContainsExact("Nakama || user still signed"));
    Await(device.sync->SynchronizeDataByUserStatus(false));
    EXPECT_FALSE(device.sync->Record().versions.empty());
    Await(device.sync->LoadBackUpdData());
    EXPECT_EQ(device.core->CurrentLevel(), 6);
    // With no versions left, the next decision treats whatever the server holds as not seen by
    // this device.
    EXPECT_TRUE(device.sync->Record().versions.empty());
}

TEST_F(NakamaDataSynchronizerTest, TheStartUpRuleByLevelThenByTime) {
    EXPECT_EQ(NakamaDataSynchronizer::AccountUpdateTime("2027-01-15T08:00:00Z"),
              DateTime(2027, 1, 15, 8, 0, 0, DateTimeKind::Utc));
    // Fractions of a second do not match the expected form and give MinValue, which makes the
    // account older than any save file.
    EXPECT_EQ(NakamaDataSynchronizer::AccountUpdateTime("2027-01-15T08:00:00.5Z"),
              DateTime::MinValue);
    struct Case {
        const char* name;
        int deviceLevel, serverLevel;
        DateTime fileTime;
        int expectedDevice, expectedServer;
        const char* line;
    };
    // The file times contradict the levels in the first two cases: a file from 2100 still loses to
    // level 8 over 3, and one from 1990 still wins with 9 over 4. Time counts only when the levels
    // are equal.
    const Case cases[] = {
        {"server higher: download", 3, 8, DateTime(2100, 1, 1, DateTimeKind::Utc), 8, 8,
         "Nakama | nakama stored level higher than local level"},
        {"device higher: upload", 9, 4, DateTime(1990, 1, 1, DateTimeKind::Utc), 9, 9,
         "Nakama | local level higher than nakama stored level"},
        {"equal, account newer than the file: download", 6, 6,
         DateTime(1990, 1, 1, DateTimeKind::Utc), 6, 6, "Nakama | Account update time "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        device.core->SetCurrentLevel(c.deviceLevel);
        OtherDeviceWritesLevel(c.serverLevel);
        Await(device.sync->LoadBackUpdData());  // forget the versions between cases
        Await(device.sync->LoadPlayerDataByLastModifiedTime(c.fileTime));
        EXPECT_EQ(device.core->CurrentLevel(), c.expectedDevice);
        EXPECT_EQ(ServerLevel(), c.expectedServer);
        // With equal levels the outcome is 6 either way, so the log line is what shows that the
        // times were compared.
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_TRUE(log.Contains("Nakama User ID : " + device.system->UserId()));
    }
    // Comes last because the server is not started again in this test.
    production->Stop();
    test::LogCapture log;
    Await(device.sync->LoadPlayerDataByLastModifiedTime(DateTime::MinValue));
    EXPECT_TRUE(
        log.Contains("Nakama Account cannot reachable. Userdata data could not be "
                     "synchronized . Exception : "));
}

// ---- after a sign-in or a sign-out

// An authenticator whose two events the test raises itself.
class RaisingAuthenticator : public NakamaAuthenticator {
  public:
    using NakamaAuthenticator::NakamaAuthenticator;
    // Raises the event straight away, with no provider and no request, so a test exercises just
    // the listeners.
    void RaiseLoginSuccess(bool newUser) { _onLoginSuccess.Invoke(newUser); }
    void RaiseLogout() { _onLogout.Invoke(); }
};

// Adds the scenes, the analytics and the middle man to the signed-in device, so that an event can
// be followed up to the scene it loads.
class NakamaAuthenticationMiddleManTest : public NakamaDataSynchronizerTest {
  protected:
    void SetUp() override {
        NakamaDataSynchronizerTest::SetUp();
        sdk::IMainAnalytics::SetInstance(analytics);
        world.Scenes().RegisterScene("Main", [](engine::Scene) {});
        world.Scenes().RegisterScene("Map", [](engine::Scene) {});
        // Starts away from Main, so that Main being active later can only come from the flow under
        // test.
        world.Scenes().LoadScene("Map");
        world.RunFrames(2);
        // Shares the pointer without owning it: the empty deleter leaves the object to
        // device.sync, which must therefore not be reset while this copy is in use.
        sync = std::shared_ptr<NakamaDataSynchronizer>(device.sync.get(), [](auto*) {});
        authenticator = std::make_shared<RaisingAuthenticator>(
            std::make_shared<NakamaAuthTokens>(), pair, device.system, sync, device.core);
        middleMan =
            std::make_unique<NakamaAuthenticationMiddleMan>(sync, authenticator, device.system);
    }
    void TearDown() override {
        // The listener goes first, before the analytics instance it reports to is taken away.
        middleMan.reset();
        sdk::IMainAnalytics::SetInstance(nullptr);
        engine::Preferences::DeleteKey(NakamaAuthenticator::kGoogleLoggedInKey);
    }
    // The flow ends with the boot scene loaded straight through the engine.
    bool MainLoaded() {
        // Runs an engine frame on each poll of the main loop, because the flow needs both: replies
        // arrive on the loop, and the scene changes with the frames.
        return main.RunUntil([&] {
            world.RunFrame();
            return world.Scenes().GetActiveScene().name() == "Main";
        });
    }
    std::string NakamaIdProperty() const {
        auto it = analytics->UserProperties().find("NakamaID");
        return it == analytics->UserProperties().end() ? "<unset>" : it->second;
    }

    test::EngineWorld world;
    std::shared_ptr<sdk::LocalMainAnalytics> analytics =
        std::make_shared<sdk::LocalMainAnalytics>();
    std::shared_ptr<NakamaDataSynchronizer> sync;
    std::shared_ptr<RaisingAuthenticator> authenticator;
    std::unique_ptr<NakamaAuthenticationMiddleMan> middleMan;
};

TEST_F(NakamaAuthenticationMiddleManTest, ASignInDecidesSetsTheServerIdAndReloadsMain) {
    test::LogCapture log;
    device.core->SetCurrentLevel(5);
    authenticator->RaiseLoginSuccess(true);
    ASSERT_TRUE(MainLoaded());
    EXPECT_TRUE(log.ContainsExact("Nakama | ON Login is new user True"));
    EXPECT_EQ(ServerLevel(), 5) << "no server core: the device's data went up";
    // The property has to be the id the server gave the account.
    EXPECT_EQ(NakamaIdProperty(), device.system->Account()->user.id);
    EXPECT_FALSE(log.Contains("Login sequence data synchronize error"));
}

TEST_F(NakamaAuthenticationMiddleManTest, AFailedDecisionIsLoggedAndMainLoadsAllTheSame) {
    production->Stop();
    test::LogCapture log;
    authenticator->RaiseLoginSuccess(false);
    ASSERT_TRUE(MainLoaded());
    EXPECT_TRUE(log.Contains("Login sequence data synchronize error : "));
    // The id is set only after a successful decision, while the scene is loaded in both outcomes
    // so that the player is not left waiting.
    EXPECT_EQ(NakamaIdProperty(), "<unset>");
}

TEST_F(NakamaAuthenticationMiddleManTest, ASignOutRestoresTheBackupOnlyWhenNoProviderIsLeft) {
    device.core->SetCurrentLevel(4);
    // The backup holds level 4. Each case then moves the device to 11, so the level afterwards
    // shows whether the restore ran.
    sync->BackUpData();
    struct Case {
        const char* name;
        bool googleStillIn;
        int expectedLevel;
    };
    const Case cases[] = {
        {"a provider still signed in: no restore", true, 11},
        {"none left: the backup comes back", false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended in Main; without going back, MainLoaded would succeed before the
        // logout had done anything.
        world.Scenes().LoadScene("Map");
        world.RunFrames(2);
        device.core->SetCurrentLevel(11);
        engine::Preferences::SetInt(NakamaAuthenticator::kGoogleLoggedInKey,
                                    c.googleStillIn ? 1 : 0);
        test::LogCapture log;
        authenticator->RaiseLogout();
        ASSERT_TRUE(MainLoaded());
        EXPECT_EQ(device.core->CurrentLevel(), c.expectedLevel);
        // The restore must be logged exactly when no provider is left, so the log result has to be
        // the opposite of the flag.
        EXPECT_EQ(log.ContainsExact("Nakama || Loading data from backup"), !c.googleStillIn);
        EXPECT_FALSE(log.Contains("Logout sequence data synchronize error"));
    }
}

TEST_F(NakamaAuthenticationMiddleManTest, ADisposedMiddleManHearsNothing) {
    middleMan->Dispose();
    test::LogCapture log;
    authenticator->RaiseLoginSuccess(true);
    authenticator->RaiseLogout();
    // Gives a wrongly kept subscription the time to act before its absence is checked.
    world.RunFrames(3);
    EXPECT_FALSE(log.Contains("Nakama | ON Login is new user"));
    EXPECT_NE(world.Scenes().GetActiveScene().name(), "Main");
}

}  // namespace
}  // namespace pev
