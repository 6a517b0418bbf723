// The map's room over the real content system: rooms 1 to 3 ship with the app, rooms 4 to 6
// are packed from remote_content/ and served by the local content server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/content/content_asset_util.h"
#include "foundation/models/concept_data_model.h"
#include "foundation/models/concept_data_provider.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/save/save_writer.h"
#include "meta/loading/concept_asset_loader.h"
#include "meta/loading/concept_loader.h"
#include "platform/content/content_system.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/meta_signals.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// Runs the map's room loader against a real project container, with a content system whose remote
// catalogue comes from a local HTTP server. SetUp packs the remote rooms into a temp folder,
// starts the server, installs the content system and then builds the project, whose shared models
// and signal bus the tests reach through the fixture. A test sets the progress on the shared
// model, wakes a loader and waits for the count of ConceptStarted signals to reach a target taken
// beforehand. Results are then read from the model, its saved copy, the log, and the recorded earn
// signals and attribution tokens.
constexpr const char* kServedFolder = "Tolvane/Linux/0.1.0";

// The attribution sink with the shipped tokens; it keeps what it is given.
class RecordingAttribution : public IAttributionAnalyticsEvent {
  public:
    void SendEvent(const EventData& eventData) override { tokens.push_back(eventData.Token()); }
    // Expected tokens come from the shipped asset, so the tests repeat no token text. The asset
    // has to load under kAssetKey, because the pointer is dereferenced at once.
    const EventTokenCollection& TokenCollection() const override {
        return *engine::AssetLibrary::Instance().Load<EventTokenCollection>(
            EventTokenCollection::kAssetKey);
    }
    std::vector<std::string> tokens;
};

class ConceptLoaderComposedTest : public test::InstallerFixture {
  protected:
    void SetUp() override {
        // Builds a command of three quoted parts: the packer, the source folder and the output
        // folder. The quotes keep a path with spaces in one piece. The output goes to
        // kServedFolder below the served root, so the same relative path works on disk and in the
        // URL.
        const std::string pack = std::string("\"") + PEV_PACK_CONTENT_PATH + "\" \"" +
                                 PEV_REMOTE_CONTENT_DIR + "\" \"" + served.Path() + "/" +
                                 kServedFolder + "\"";
        ASSERT_EQ(std::system(pack.c_str()), 0) << pack;
        server = std::make_unique<test::LocalHttpServer>(served.Path());
        ASSERT_TRUE(server->Start());
        content::ContentSettings settings;
        settings.builtInFolder = engine::Resources::AssetsDirectory();
        // The server's root is the temp folder, so the address is the base URL, then
        // kServedFolder, then the catalogue's file name.
        settings.remoteCatalogAddress =
            server->BaseUrl() + "/" + kServedFolder + "/catalog_tolvane.json";
        // Installed before the project context is built, so that whatever loads content during the
        // build already meets these settings.
        content::IContentSystem::SetInstance(std::make_shared<content::ContentSystem>(settings));
        // The call is static, so what it clears would outlast a single test; TearDown repeats it.
        ContentAssetUtil::ClearKeySet();

        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        model = Project().Resolve<ConceptDataModel>();
        player = Project().Resolve<PlayerData>();
        // The same type under an id gives a second PlayerData, the one holding the amounts for
        // display. The reward test checks both balances.
        uiPlayer = Project().ResolveId<PlayerData>("UIPlayerData");
        assets = Project().Resolve<ConceptAssetLoader>();
        bus = Project().Resolve<di::SignalBus>();
        started = bus->Subscribe<IConceptEvents::ConceptStarted>([this] { ++startedCount; });
        earned = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                earnedSources.push_back(e.Source);
            });
        // Built on the project's container, so the loader can be given the project's objects while
        // the recording sink is bound in this scene container.
        scene = std::make_shared<di::Container>(project->GetContainer());
        scene->Bind<IAttributionAnalyticsEvent>()
            .FromInstance(attribution)
            .WithId(IAttributionAnalyticsEvent::kAttributionId);
    }
    // The order matters: the subscriptions go first because their callbacks capture this fixture,
    // then the scene container, then the project container it was built on.
    void TearDown() override {
        started.Reset();
        earned.Reset();
        scene->Dispose();
        Project().Dispose();
        ContentAssetUtil::ClearKeySet();
    }

    di::Container& Project() { return *project->GetContainer(); }

    // A room loader woken on the map; true once its first load is through.
    bool StartRoom() {
        auto* object = engine::GameObject::Create("ConceptLoader");
        // Switched off before the component is added, so the loader gets its dependencies and the
        // target is fixed before it wakes.
        object->SetActive(false);
        room = scene->InstantiateComponent<ConceptLoader>(*object);
        // Taken before the object is switched on, because the start signal may come within
        // SetActive. Taken afterwards, the target would be one too high and the wait would be for
        // a second start.
        const int target = startedCount + 1;
        object->SetActive(true);
        return Settle(target);
    }
    // Until `target` rooms have started in all, or a load failed. A room on the device may
    // start within the call that asked for it.
    bool Settle(int target) {
        // The wait ends on a start or on a failure in the log, and the test after it turns the
        // failure into false. With a target of 2 and a count of 1, a "not found!" message ends the
        // wait early and gives false.
        return world->App().SettleUntil([&] {
            return startedCount >= target || log.Contains("not found!");
        }) && startedCount >= target;
    }
    bool DownloadRoom(int number) {
        auto handle = assets->DownloadAddressable(number, false);
        const bool done = world->App().SettleUntil([&] { return handle.IsDone(); });
        // The status is read before Release, which gives the handle up. A wait that runs out gives
        // false without asking for the status.
        const bool ok = done && handle.Status() == content::AsyncOperationStatus::Succeeded;
        handle.Release();
        return ok;
    }
    // Steps through the rooms in between instead of jumping: from room 1, a number of 4 sets 2, 3
    // and 4. A number at or below the current room changes nothing.
    void ReachRoom(int number) {
        for (int r = model->CurrentConcept() + 1; r <= number; ++r) model->SetCurrentConcept(r);
    }
    // An item that is missing counts as zero coins, so a balance can be taken before the first
    // reward.
    std::int64_t Coins(const PlayerData& data) const {
        auto item = data.ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    }
    // Waits for pending writes, then reads through a new provider, so the result shows what was
    // saved and not what the project's model holds in memory. It is a copy because the provider
    // ends with this call.
    ConceptDataModel Saved() {
        SaveWriter::Instance().WaitUntilIdle();
        ConceptDataProvider provider;
        return provider.Model->Copy();
    }

    // Declared before the server, so it is destroyed after it: the folder outlives the server that
    // reads from it.
    test::TempFolder served;
    std::unique_ptr<test::LocalHttpServer> server;
    PevProjectContext* project = nullptr;
    std::shared_ptr<di::Container> scene;
    std::shared_ptr<ConceptDataModel> model;
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<PlayerData> uiPlayer;
    std::shared_ptr<ConceptAssetLoader> assets;
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    ConceptLoader* room = nullptr;
    // Counts starts over the whole test and is not reset, which is why the tests wait for
    // startedCount + 1 and not for 1.
    int startedCount = 0;
    std::vector<std::string> earnedSources;
    Subscription started;
    Subscription earned;
};

TEST_F(ConceptLoaderComposedTest, AFreshInstallShowsRoomOneWithAnOpenQuestListSaved) {
    ASSERT_TRUE(StartRoom());
    EXPECT_TRUE(log.Contains("PlayerConceptProgress - Current Concept: 1"));
    ASSERT_NE(room->ConceptController(), nullptr);
    EXPECT_EQ(room->ConceptController()->ConceptIndex(), 1);
    EXPECT_EQ(room->ConceptController()->transform()->parent(), room->transform());
    // Loading fills the empty list with one zero per quest, eleven for room 1, and zero means
    // open.
    EXPECT_EQ(model->CurrentCompletedQuests(), std::vector<std::int32_t>(11, 0));
    EXPECT_EQ(Saved().CurrentCompletedQuests(), std::vector<std::int32_t>(11, 0));
    EXPECT_EQ(startedCount, 1);
    EXPECT_EQ(room->GetConceptProgress(), std::make_pair(0, 11));
    EXPECT_FALSE(room->ConceptIsComplete());
    EXPECT_FALSE(room->IsLastConcept());
    EXPECT_TRUE(earnedSources.empty());
}

TEST_F(ConceptLoaderComposedTest, ARoomNotOnTheDeviceShowsRoomOneAndLeavesTheProgressAlone) {
    ReachRoom(4);
    // With the reward unclaimed and an empty list that counts as complete, a payment would look
    // due. The later checks show that the fallback to room 1 does not trigger it.
    model->SetRewardClaimed(false);
    ASSERT_TRUE(StartRoom());
    EXPECT_TRUE(log.Contains("ConceptLoader | Concept4 not available on local."));
    EXPECT_EQ(room->CurrentConceptIndex(), 1);
    EXPECT_EQ(room->ConceptController()->ConceptIndex(), 1);
    EXPECT_TRUE(model->CurrentCompletedQuests().empty()) << "room 4's list is not filled";
    EXPECT_TRUE(room->ConceptIsComplete()) << "an empty list counts as complete";
    EXPECT_TRUE(earnedSources.empty()) << "no reward for a room that is not on screen";
    EXPECT_FALSE(model->RewardClaimed());
    EXPECT_FALSE(room->IsLastConcept());  // 6 rooms against room 1 on screen
}

TEST_F(ConceptLoaderComposedTest, ACompletedRoomWhoseRewardWasNotPaidIsPaidOnce) {
    // Eleven quests, each with the value 3. A value other than zero counts as done, so the room is
    // complete before the loader wakes.
    model->FillQuestList(11, 3);
    model->SetRewardClaimed(false);
    const auto coins = Coins(*player);
    const auto shown = Coins(*uiPlayer);
    ASSERT_TRUE(StartRoom());
    EXPECT_EQ(Coins(*player), coins + 100);
    EXPECT_EQ(Coins(*uiPlayer), shown + 100);
    EXPECT_EQ(earnedSources, std::vector<std::string>{"RoomComplete"});
    EXPECT_TRUE(log.ContainsExact("Concept Reward | Transaction successful."));
    EXPECT_TRUE(model->RewardClaimed());
    EXPECT_TRUE(Saved().RewardClaimed());

    // The next load of the room pays nothing.
    const int target = startedCount + 1;
    room->LoadConceptAsync().Forget();
    ASSERT_TRUE(Settle(target));
    EXPECT_EQ(Coins(*player), coins + 100);
    EXPECT_EQ(earnedSources.size(), 1u);
}

TEST_F(ConceptLoaderComposedTest, FinishingRoomFourMovesToRoomFiveReportsItAndFetchesRoomSix) {
    // Room 4 must be on the device to be shown, and room 5 so that the move to it can succeed.
    // Room 6 is left out so that its fetch can be observed.
    ASSERT_TRUE(DownloadRoom(4)) << ::testing::PrintToString(log.Messages());
    ASSERT_TRUE(DownloadRoom(5));
    ReachRoom(4);
    ASSERT_TRUE(StartRoom());
    EXPECT_EQ(room->CurrentConceptIndex(), 4);
    EXPECT_EQ(model->CurrentCompletedQuests().size(), 11u);

    IConceptEvents::ConceptFinished finished;
    // The signal carries the room to move to, 5, and not the finished one, 4. The token expected
    // below is the entry at 4.
    finished.ConceptIndex = 5;
    const int target = startedCount + 1;
    bus->Fire(finished);
    ASSERT_TRUE(Settle(target));
    EXPECT_EQ(model->CurrentConcept(), 5);
    EXPECT_FALSE(model->RewardClaimed());
    EXPECT_EQ(attribution->tokens,
              std::vector<std::string>{attribution->TokenCollection().RoomComplete.at(4)});
    EXPECT_EQ(room->CurrentConceptIndex(), 5);
    EXPECT_EQ(room->ConceptController()->ConceptIndex(), 5);
    // Ten entries against room 4's eleven show that the list was filled anew for room 5.
    EXPECT_EQ(model->CurrentCompletedQuests().size(), 10u);
    world->App().RunFrames(2);
    EXPECT_EQ(room->transform()->childCount(), 1u) << "the old room is gone";
    EXPECT_TRUE(
        log.Contains("ConceptLoader -> Download Concept : 6. Concept Locally available : False"));
    // The fetch of room 6 goes on after room 5 has started, so the asset loader's report is
    // awaited before the availability is asked for.
    EXPECT_TRUE(world->App().SettleUntil(
        [&] { return log.Contains("ConceptAssetLoader -> Report Status"); }));
    // The holder's list counts from zero, so entry 5 is room 6.
    EXPECT_EQ(ContentAssetUtil::GetAssetAvailability(
                  room->_conceptReferenceHolder->Concepts[5].Concept.RuntimeKey(), false),
              AssetAvailability::LocallyAvailable);
}

TEST_F(ConceptLoaderComposedTest, AFinishedSignalWithoutDataReloadsAndReportsNothing) {
    ReachRoom(2);
    ASSERT_TRUE(StartRoom());
    // Two quests are done with different choices, 2 and 1. Progress counts the quests and not
    // their values, so it is 2 of 10 and not 3.
    model->CompleteQuest(1, 2);
    model->CompleteQuest(3, 1);
    EXPECT_EQ(room->GetConceptProgress(), std::make_pair(2, 10));

    const int target = startedCount + 1;
    // A default signal names no room to move to: the model stays on room 2, but the load still
    // runs and adds one start.
    bus->Fire(IConceptEvents::ConceptFinished{});
    ASSERT_TRUE(Settle(target));
    EXPECT_EQ(model->CurrentConcept(), 2);
    EXPECT_TRUE(attribution->tokens.empty());
    EXPECT_EQ(room->ConceptController()->ConceptIndex(), 2);
}

}  // namespace
}  // namespace pev
