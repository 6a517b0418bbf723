/*
 * Covers the adapters that carry one model each between the game, the server's storage and a local
 * backup file. The fixture signs in first, because objects are stored under the user's id. Server
 * copies are plain JSON readable by their owner, while backups are encrypted with the save key.
 * The tests also separate the ways a load can come back empty: nothing stored, a failed call and
 * an unreadable file.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/game_servers_fixture.h"
#include "backend/storage/nakama_data_adapters.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_key_setting.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "support/log_capture.h"

namespace pev {
namespace {

class NakamaStorageAdapterTest : public test::GameServersFixture {
  protected:
    void SetUp() override {
        // The base must run first: it makes the pair that the system is built on. A failed
        // assertion here keeps the test body from running without a session.
        GameServersFixture::SetUp();
        system = std::make_shared<NakamaSystem>(pair, std::make_shared<NakamaAuthTokens>(),
                                                [this] { return Now(); });
        Await(system->InitializeAsync());
        ASSERT_TRUE(system->IsInitialized());
    }
    std::shared_ptr<NakamaSystem> system;
};

TEST_F(NakamaStorageAdapterTest, TheSixAdaptersNameTheirObjectsAndBackups) {
    struct Row {
        std::string collection, key, file, type;
    };
    // Collection and key address the stored object and the file name its backup, so a changed name
    // here means that data already saved under the old one is no longer found.
    const std::vector<Row> expected{
        {"player_data", "consumableData", "pyr.json", "ConsumableData"},
        {"player_data", "core", "coreData.json", "CoreDataModel"},
        {"player_data", "concept", "conceptData.json", "ConceptDataModel"},
        {"analytics_data", "analytics", "analyticsData.json", "AnalyticsDataModel"},
        {"battlePass_data", "battlePass", "battlePassData.json", "BattlePassDataModel"},
        {"endlesstreasure_data", "endlessTreasure", "etdm.json", "EndlessTreasureDataModel"},
    };
    ConsumableDataAdapter consumables(system);
    CoreDataAdapter core(system);
    // Not called concept, which is a keyword since C++20.
    ConceptDataAdapter conceptAdapter(system);
    AnalyticsDataAdapter analytics(system);
    BattlePassDataAdapter battlePass(system);
    EndlessTreasureDataAdapter endless(system);
    const std::vector<Row> actual{
        {consumables.Collection(), consumables.Key(), consumables.FileName(),
         consumables.TypeName()},
        {core.Collection(), core.Key(), core.FileName(), core.TypeName()},
        {conceptAdapter.Collection(), conceptAdapter.Key(), conceptAdapter.FileName(),
         conceptAdapter.TypeName()},
        {analytics.Collection(), analytics.Key(), analytics.FileName(), analytics.TypeName()},
        {battlePass.Collection(), battlePass.Key(), battlePass.FileName(), battlePass.TypeName()},
        {endless.Collection(), endless.Key(), endless.FileName(), endless.TypeName()},
    };
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].collection, expected[i].collection);
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].file, expected[i].file);
        EXPECT_EQ(actual[i].type, expected[i].type);
    }
    EXPECT_EQ(core.BackupPath(), data.File("Nkmbckp/coreData.json"));
    // The owner part of the id is the signed-in user, so an adapter addresses that user's copy.
    EXPECT_EQ(core.ObjectId().userId, system->UserId());
}

TEST_F(NakamaStorageAdapterTest, AModelGoesUpOwnerOnlyAndComesBack) {
    CoreDataAdapter adapter(system);
    test::LogCapture log;
    // An object that does not exist yields null and a log line rather than a fault; a new account
    // is in this state for every model.
    EXPECT_EQ(Await(adapter.GetDataFromHiroAsync()), nullptr) << "never stored";
    EXPECT_TRUE(log.ContainsExact(
        "NakamaStorageAdapter | GetDataFromHiroAsync -> CoreDataModel don't reachable."));

    CoreDataModel core;
    core.SetCurrentLevel(12);
    Await(adapter.SyncLocalDataToHiroAsync(core));
    EXPECT_TRUE(log.ContainsExact(
        "NakamaStorageAdapter | GetDataFromHiroAsync -> CoreDataModel successfully wrote."));
    auto objects = production->ListObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].collection, "player_data");
    EXPECT_EQ(objects[0].key, "core");
    EXPECT_EQ(objects[0].userId, system->UserId());
    // In Nakama's storage permissions, 1 for reading and 1 for writing both mean the owner only.
    EXPECT_EQ(objects[0].permissionRead, 1);
    EXPECT_EQ(objects[0].permissionWrite, 1);
    // The stored value is the serialised model itself, with no encryption, unlike the backup file.
    EXPECT_EQ(objects[0].value, json::Serialize(core));

    // Unversioned, the last write wins.
    core.SetCurrentLevel(13);
    // No version goes with the write, so the server does not compare it with the copy at level 12
    // and 13 replaces it.
    Await(adapter.SyncLocalDataToHiroAsync(core));
    auto read = Await(adapter.GetDataFromHiroAsync());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->CurrentLevel(), 13);
    EXPECT_TRUE(log.ContainsExact(
        "NakamaStorageAdapter | GetDataFromHiroAsync -> CoreDataModel successfully read."));

    // A shared collection: another key is another object.
    ConceptDataAdapter conceptAdapter(system);
    // Core already lies in player_data, so a lookup by collection alone would find something here.
    EXPECT_EQ(Await(conceptAdapter.GetDataFromHiroAsync()), nullptr);
}

// A server that cannot be reached must give a fault and not null. Null means that nothing is
// stored, and a caller that took an outage for that could treat the account as new.
TEST_F(NakamaStorageAdapterTest, AFailedCallReachesTheCaller) {
    CoreDataAdapter adapter(system);
    production->Stop();
    CoreDataModel core;
    auto write = adapter.SyncLocalDataToHiroAsync(core);
    ASSERT_TRUE(main.RunUntil([&] { return write.IsCompleted(); }));
    EXPECT_TRUE(write.IsFaulted());
    auto read = adapter.GetDataFromHiroAsync();
    ASSERT_TRUE(main.RunUntil([&] { return read.IsCompleted(); }));
    EXPECT_TRUE(read.IsFaulted());
}

TEST_F(NakamaStorageAdapterTest, ABackupIsASaveFileAndAnUnreadableOneGivesNone) {
    CoreDataAdapter adapter(system);
    CoreDataModel core;
    test::LogCapture log;
    // A missing backup is the normal case and stays silent; the unreadable file further down also
    // gives null but is logged.
    EXPECT_EQ(adapter.LoadBackUpData(core), nullptr);
    EXPECT_TRUE(log.Messages().empty()) << "no backup, no line";

    core.SetCurrentLevel(21);
    adapter.BackUpData(core);
    EXPECT_TRUE(log.ContainsExact("coreData.json | backup successful."));
    const auto text = File::ReadAllText(adapter.BackupPath());
    ASSERT_TRUE(text);
    // Decrypting with the save key gives exactly the serialised model, so the backup can be read
    // by whatever reads the game's save files.
    EXPECT_EQ(PevEncryptor(SaveKeySetting::Value()).DecryptString(*text), json::Serialize(core));
    auto loaded = adapter.LoadBackUpData(core);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->CurrentLevel(), 21);

    File::WriteAllText(adapter.BackupPath(), "not a save file");
    EXPECT_EQ(adapter.LoadBackUpData(core), nullptr);
    EXPECT_TRUE(log.Contains("coreData.json | backup cannot load.."));

    // A folder in the way: logged, nothing thrown.
    std::filesystem::remove(adapter.BackupPath());
    // Creating the subfolder turns the backup path itself into a directory that is not empty, so
    // no file can be written or moved there.
    std::filesystem::create_directories(adapter.BackupPath() + "/blocked");
    adapter.BackUpData(core);
    EXPECT_TRUE(log.Contains("Some backup exception"));
}

}  // namespace
}  // namespace pev
