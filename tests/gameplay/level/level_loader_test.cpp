/*
 * Loads levels by number and checks what each load leaves in the data carrier, the core model, the
 * signal bus and the loader's cache and handle table. Most tests use a scripted content system,
 * whose request list shows whether a load reached content or was served from the cache. Others
 * install a real content system over temp folders and a local server, or over the game's own
 * assets. The content system is one shared instance, so the fixture installs its own in SetUp and
 * puts the former one back in TearDown.
 */
#include "startup/levels/level_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/async/sync_context_util.h"
#include "gameplay/level/item_kind_types.h"
#include "gameplay/level/level_documents.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "platform/content/content_system.h"
#include "platform/content/scripted_content_system.h"
#include "platform/engine/resources.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/served_content.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;
using Carrier = DataCarrier<std::shared_ptr<Level>>;

std::string LevelDocument(int number, int version) {
    return test::LevelDocument(number, version);
}

// Goes through the document parser, so a scripted level has passed the same format checks as one
// read from a file.
std::shared_ptr<Level> MakeLevel(int number, int version) {
    return Level::FromDocument(fmt::format("Level_{}", number), LevelDocument(number, version));
}

std::string LevelKey(int n) {
    return fmt::format("Level_{}", n);
}

// A loader over a content system the test installs, with the model, the carrier and the
// bus it publishes to.
class LevelLoaderTest : public ::testing::Test {
  protected:
    // The signal is declared before it is subscribed to, and the scripted content system is
    // installed before any test calls Load.
    void SetUp() override {
        SyncContextUtil::Initialize();
        Level::RegisterAssetType();
        bus->DeclareSignal<ILevelLoadedEvents::OnLevelLoaded>();
        signalSub = bus->Subscribe<ILevelLoadedEvents::OnLevelLoaded>(
            [this](const ILevelLoadedEvents::OnLevelLoaded& s) {
                revisions.push_back(s.RevisionNumber);
            });
        modelSub =
            core->OnChanged([this](CoreDataModel&, const CoreDataModel&) { ++modelChanges; });
        content::IContentSystem::SetInstance(scripted);
    }
    // Also undoes a replacement made by a derived fixture or by a test body.
    void TearDown() override { content::IContentSystem::SetInstance(contentWas_); }

    // Counts exact "Load(key)" entries; each comparison adds 0 or 1.
    int LoadRequests(const std::string& key) const {
        int n = 0;
        for (const auto& r : scripted->Requests()) n += r == "Load(" + key + ")";
        return n;
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();
    std::shared_ptr<Carrier> carrier = std::make_shared<Carrier>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    // Declared after the carrier, model and bus because members are initialised in declaration
    // order and the loader takes all three. LevelKey turns a number into its asset key.
    LevelLoader<Level> loader{carrier, LevelKey, core, bus};
    std::vector<int> revisions;
    int modelChanges = 0;
    Subscription signalSub;
    Subscription modelSub;

  private:
    // Read when the fixture is constructed, which is before SetUp replaces the instance.
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(LevelLoaderTest, ARepeatedLoadRepublishesWithoutReloading) {
    scripted->SetAsset<Level>("Level_5", MakeLevel(5, 7));

    ASSERT_TRUE(loader.Load(5));
    auto first = carrier->Data;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->LevelNumber(), 5);
    EXPECT_EQ(core->CurrentLevelRevision(), 7);
    EXPECT_EQ(core->CurrentLevelSubLevels(), 1);
    EXPECT_EQ(modelChanges, 2);  // one change event per assignment
    EXPECT_EQ(revisions, std::vector<int>{7});

    // Emptied so that the carrier can hold the level again only if the second load publishes it.
    carrier->ResetData();
    ASSERT_TRUE(loader.Load(5));
    EXPECT_EQ(LoadRequests("Level_5"), 1);
    EXPECT_TRUE(loader.IsLevelCached(5));
    EXPECT_EQ(carrier->Data, first);
    // Two more change events although revision and sub-levels are the same as before: 2 + 2 = 4.
    EXPECT_EQ(modelChanges, 4);
    EXPECT_EQ(revisions, (std::vector<int>{7, 7}));
}

TEST_F(LevelLoaderTest, OnlyTheLastLevelIsCached) {
    scripted->SetAsset<Level>("Level_5", MakeLevel(5, 1));
    scripted->SetAsset<Level>("Level_6", MakeLevel(6, 2));

    ASSERT_TRUE(loader.Load(5));
    ASSERT_TRUE(loader.Load(6));
    // Level 6 took the single cache slot, so the next load of 5 has to go to content again.
    EXPECT_FALSE(loader.IsLevelCached(5));
    ASSERT_TRUE(loader.Load(5));

    EXPECT_EQ(LoadRequests("Level_5"), 2);
    EXPECT_EQ(LoadRequests("Level_6"), 1);
    // The third load replaced the stored handle of 5; the table holds one entry per number.
    EXPECT_EQ(loader.HandleCount(), 2u);
    EXPECT_EQ(carrier->Data->LevelNumber(), 5);
    EXPECT_EQ(revisions, (std::vector<int>{1, 2, 1}));
}

TEST_F(LevelLoaderTest, AnAssetOfAnotherNumberIsNeverServedFromTheCache) {
    // The asset under key 8 says it is level 80. The cache is matched by the level's own number,
    // so each request for 8 misses, while 80 counts as cached without having been asked for.
    scripted->SetAsset<Level>("Level_8", MakeLevel(80, 3));
    ASSERT_TRUE(loader.Load(8));
    ASSERT_TRUE(loader.Load(8));
    EXPECT_EQ(LoadRequests("Level_8"), 2);
    EXPECT_FALSE(loader.IsLevelCached(8));
    EXPECT_TRUE(loader.IsLevelCached(80));
}

TEST_F(LevelLoaderTest, AFailedLoadPublishesNothingAndForgetsTheCache) {
    scripted->SetAsset<Level>("Level_5", MakeLevel(5, 4));
    ASSERT_TRUE(loader.Load(5));
    const auto held = carrier->Data;
    // Cleared after the good load, so that only the effects of the failure are counted.
    modelChanges = 0;
    log.Clear();

    // No asset is scripted for level 9.
    EXPECT_FALSE(loader.Load(9));

    EXPECT_EQ(carrier->Data, held);
    EXPECT_EQ(core->CurrentLevelRevision(), 4);
    EXPECT_EQ(modelChanges, 0);
    EXPECT_EQ(revisions, std::vector<int>{4});
    // An ASSERT, because the next check reads the first log entry.
    ASSERT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_EQ(log.Entries()[0].message.rfind("Failed to load level 9. ", 0), 0u)
        << log.Entries()[0].message;
    EXPECT_TRUE(log.Contains("Level_9"));

    // The failure left nothing cached, so level 5 loads again.
    EXPECT_FALSE(loader.IsLevelCached(5));
    // The carrier still holds level 5, but that is not the cache: a second request is made.
    ASSERT_TRUE(loader.Load(5));
    EXPECT_EQ(LoadRequests("Level_5"), 2);
}

TEST_F(LevelLoaderTest, AScriptedLoadWithoutAnAssetFailsSilently) {
    content::ScriptedContentSystem::ScriptedKey empty;
    empty.type = typeid(Level);
    // The load itself succeeds and delivers a null level. Unlike a missing key this throws
    // nothing, so Load returns false and nothing is logged.
    empty.makeAsset = [] { return std::any(std::shared_ptr<Level>()); };
    scripted->SetKey("Level_4", empty);
    log.Clear();
    EXPECT_FALSE(loader.Load(4));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(carrier->Data, nullptr);
}

TEST_F(LevelLoaderTest, ReleasingAndDisposingGiveBackTheHandles) {
    scripted->SetAsset<Level>("Level_1", MakeLevel(1, 1));
    scripted->SetAsset<Level>("Level_2", MakeLevel(2, 1));
    // A failed load still leaves an empty entry in the handle table, which makes three entries
    // after the next two loads.
    EXPECT_FALSE(loader.Load(3));
    ASSERT_TRUE(loader.Load(1));
    ASSERT_TRUE(loader.Load(2));
    EXPECT_EQ(scripted->LoadedAssetCount(), 2u);

    EXPECT_TRUE(loader.ReleaseLevelAsset(1));
    EXPECT_EQ(scripted->LoadedAssetCount(), 1u);
    EXPECT_FALSE(loader.ReleaseLevelAsset(1));  // no entry any more
    // Returns false because there is no asset to give back, yet the entry is removed. Of the
    // entries for 3, 1 and 2 only that of 2 is left, hence a count of 1.
    EXPECT_FALSE(loader.ReleaseLevelAsset(3));  // the empty entry of the failure goes
    EXPECT_EQ(loader.HandleCount(), 1u);
    // Releasing does not touch the cache or the carrier.
    EXPECT_TRUE(loader.IsLevelCached(2));

    // Gives back the handle of level 2, the last one held.
    loader.Dispose();
    EXPECT_EQ(loader.HandleCount(), 0u);
    EXPECT_EQ(scripted->LoadedAssetCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The real content system: shipped levels from a temp assets folder, a broken document, and
// a level whose package is downloaded from the local content server on demand.
class LevelLoaderContentTest : public LevelLoaderTest {
  protected:
    void SetUp() override {
        // Called first because it installs the scripted system, which the last line here replaces
        // with the real one.
        LevelLoaderTest::SetUp();
        test::WriteFile(shipped.File("Level_1.json"), LevelDocument(1, 3));
        // Right asset type, but the number is text, so the error has to name LevelNumber.
        test::WriteFile(shipped.File("Level_2.json"), R"({"type": "ScriptableLevelVared3A",
                                                         "fields": {"LevelNumber": "two"}})");
        // A valid document of another asset type.
        test::WriteFile(shipped.File("Level_3.json"), R"({"type": "Popup", "fields": {}})");
        // Complete except that its end time of 2 is refused by the format check.
        test::WriteFile(shipped.File("Level_4.json"), test::LevelDocument(4, 1, 2));
        test::ServedContent remote(served.Path());
        remote.AddFolderBundle("levels_200", "levels_200",
                               {{"Level_200.json", LevelDocument(200, 5)}});
        // The catalog entry ties the key Level_200 to its bundle and file; the shipped folder has
        // no such level.
        remote.AddEntry("Level_200", "levels_200", "Level_200.json", "ScriptableLevelVared3A");
        remote.Publish("", "v1");
        // Started before its address goes into the settings. If it fails, SetUp ends here and the
        // test body is not run.
        ASSERT_TRUE(server.Start());

        content::ContentSettings settings;
        settings.builtInFolder = shipped.Path();
        settings.cacheFolder = data.File("content");
        settings.remoteCatalogAddress = server.BaseUrl() + "/catalog_tolvane.json";
        system = std::make_shared<content::ContentSystem>(settings);
        content::IContentSystem::SetInstance(system);
    }

    test::TempFolder shipped;
    test::TempFolder served;
    test::TempDataFolder data;
    // Declared after `served`, whose path it takes when it is initialised.
    test::LocalHttpServer server{served.Path()};
    std::shared_ptr<content::ContentSystem> system;
};

TEST_F(LevelLoaderContentTest, LoadsShippedAndDownloadedLevelsAndRefusesBrokenOnes) {
    ASSERT_TRUE(loader.Load(1));
    EXPECT_EQ(carrier->Data->LevelNumber(), 1);
    EXPECT_EQ(core->CurrentLevelRevision(), 3);

    // Not among the shipped files, so it is found through the remote catalog and downloaded during
    // this call.
    ASSERT_TRUE(loader.Load(200));
    EXPECT_EQ(carrier->Data->LevelNumber(), 200);
    EXPECT_EQ(revisions, (std::vector<int>{3, 5}));
    EXPECT_EQ(server.RequestCount("/levels_200/Level_200.json"), 1);

    // From here the log holds only the three refusals, each of which must log one exception.
    log.Clear();
    EXPECT_FALSE(loader.Load(2));
    EXPECT_FALSE(loader.Load(3));
    EXPECT_FALSE(loader.Load(4));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 3);
    EXPECT_TRUE(log.Contains("Failed to load level 2. "));
    EXPECT_TRUE(log.Contains("LevelNumber"));
    EXPECT_TRUE(log.Contains("Failed to load level 3. "));
    EXPECT_TRUE(log.Contains("Failed to load level 4. "));
    EXPECT_TRUE(log.Contains("LevelEndTime"));
    // The refused loads left the last good level in place.
    EXPECT_EQ(carrier->Data->LevelNumber(), 200);

    loader.Dispose();
    // Both good levels are given back, and the refused ones left no loaded asset behind.
    EXPECT_EQ(system->LoadedAssetCount(), 0u);
}

// The levels that ship with the game are real level assets.
TEST_F(LevelLoaderTest, TheShippedLevelsLoad) {
    // Shipped levels refer to real item templates, whose component types must be known before
    // those templates are read.
    test::RegisterItemKindEngineTypes();
    content::ContentSettings settings;
    settings.builtInFolder = engine::Resources::AssetsDirectory();
    test::TempDataFolder data;
    settings.cacheFolder = data.File("content");
    // Replaces the scripted system from SetUp for this test alone.
    content::IContentSystem::SetInstance(std::make_shared<content::ContentSystem>(settings));
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(loader.Load(n)) << n;
        EXPECT_EQ(carrier->Data->LevelNumber(), n);
        EXPECT_EQ(carrier->Data->FieldCount(), 1);
        EXPECT_GE(carrier->Data->VersionNumber(), 1);
    }
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // Gives the handles back while this content system is still the installed one.
    loader.Dispose();
}

}  // namespace
}  // namespace pev
