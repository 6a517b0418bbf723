/*
 * Gives the cross promotion tests a world of their own: the promotion and level documents are
 * written as JSON into a temp assets folder, and the engine's assets directory points there until
 * the world is destroyed. A test may rewrite a document and then asks for a controller at some
 * level. That call sets the core model's level, builds new initializers and hands them to the
 * controller together with the settable clock and the core model. A document must therefore be
 * written before the controller that is meant to see it.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/core_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/resources.h"
#include "reward_features/cross_promo/cross_promo_data_controller.h"
#include "reward_features/cross_promo/data/cross_promo_data.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/temp_folder.h"

namespace pev::test {

// 2030-06-15 12:00:00 UTC unless a test moves it.
class CrossPromoClock : public IDateTimeNowProvider {
  public:
    DateTime now{2030, 6, 15, 12, 0, 0, DateTimeKind::Utc};
    // The three other time readings go through UtcNow(), so this one flag makes them all throw.
    bool broken = false;

    std::int64_t UtcNowTimestamp() const override { return UtcNow().ToUnixSeconds(); }
    DateTime UtcNow() const override {
        if (broken) throw std::runtime_error("no clock");
        return now;
    }
    // Local time is UTC here as well, so no result depends on the time zone of the machine.
    DateTime Now() const override { return UtcNow(); }
    DateTime Today() const override { return UtcNow().Date(); }
    bool IsUsingNetworkTime() const override { return false; }
};

// The feature's two documents as default resources of a temp assets folder, its saved state
// in a temp data folder, and a controller made on demand at the core model's level.
class CrossPromoWorld {
  public:
    using Json = nlohmann::json;

    // The old assets directory is read in the initializer list, before the body points the engine
    // at the temp folder. Read any later, it would be the temp path itself and could not be
    // restored.
    CrossPromoWorld() : previousAssets_(engine::Resources::AssetsDirectory()) {
        SyncContextUtil::Initialize();
        engine::Resources::SetAssetsDirectory(assets.Path());
        // The two writes at the end of this constructor go into this subfolder, so it has to exist
        // first.
        std::filesystem::create_directories(assets.File("CrossPromo"));
        container->Bind<IRemoteConfig>().FromInstance(remote);
        remote->fetchComplete = true;
        remote->fetchSuccessful = true;
        // Two games, both with links; the lists of the tests that matter.
        Promotions({Window("2030-06-01 00:00:00", "2030-07-01 00:00:00", "Alpha", "Beta",
                           "https://alpha.example/app", "https://beta.example/app")});
        Levels({5, 12, 20}, {{10, 20}, {40, 50}}, {{1, 10}, {20, 30}});
    }
    // A destructor's body runs before the members are destroyed, so the engine has left the temp
    // folder by the time that folder's owner goes.
    ~CrossPromoWorld() { engine::Resources::SetAssetsDirectory(previousAssets_); }

    static Json Window(const std::string& start, const std::string& end, const std::string& first,
                       const std::string& second, const std::string& firstLink,
                       const std::string& secondLink) {
        return {{"UtcDateRange", {{"_start", start}, {"_end", end}, {"_isRepeating", false}}},
                {"FirstGameName", first},
                {"SecondGameName", second},
                {"FirstGameCrossPromoLink", firstLink},
                {"SecondGameCrossPromoLink", secondLink}};
    }
    static Json Ranges(const std::vector<std::pair<int, int>>& ranges) {
        // Starts as an explicit array, so that an empty list of ranges is written as [] and not as
        // null.
        Json list = Json::array();
        for (const auto& [start, end] : ranges)
            list.push_back({{"StartLevel", start}, {"EndLevel", end}});
        return list;
    }
    static Json LevelsDoc(int version, const std::vector<int>& wins,
                          const std::vector<std::pair<int, int>>& lose,
                          const std::vector<std::pair<int, int>>& normal) {
        return {{"version", version},
                {"WinLevelList", wins},
                {"LoseLevelRangeList", Ranges(lose)},
                {"LevelRangeList", Ranges(normal)}};
    }
    void Promotions(const std::vector<Json>& windows) {
        File::WriteAllText(assets.File("CrossPromo/CrossPromoData.json"),
                           Json{{"version", 1}, {"DataList", Json(windows)}}.dump());
    }
    void Levels(const std::vector<int>& wins, const std::vector<std::pair<int, int>>& lose,
                const std::vector<std::pair<int, int>>& normal) {
        File::WriteAllText(assets.File("CrossPromo/CrossPromoLevelData.json"),
                           LevelsDoc(1, wins, lose, normal).dump());
    }

    template <class I>
    std::shared_ptr<I> Start() {
        // The names and paths come from constants on I, so one function serves both initializers.
        // The task is dropped, not awaited: callers go on with whatever is loaded when
        // InitializeAsync returns.
        auto initializer = container->Instantiate<I>(
            PathData(I::kPersistentFileName, I::kRemoteConfigKey, I::kResourcesFilePath));
        (void)initializer->InitializeAsync();
        return initializer;
    }
    // A controller as the map makes it: at the core model's current level.
    std::shared_ptr<CrossPromoDataController> Controller(int level) {
        // The level is set first because the controller is made for the level it finds. Both
        // initializers are replaced on each call, while the core model, clock and games list are
        // shared by all controllers of this world.
        core->SetCurrentLevel(level);
        levelInitializer = Start<CrossPromoLevelInitializer>();
        dataInitializer = Start<CrossPromoDataInitializer>();
        return std::make_shared<CrossPromoDataController>(
            engine::Ref<CrossPromoInGameDataSo>(games.get()), levelInitializer, dataInitializer,
            clock, core);
    }

    TempFolder assets;
    TempDataFolder data;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<CrossPromoClock> clock = std::make_shared<CrossPromoClock>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<CrossPromoInGameDataSo> games = std::make_shared<CrossPromoInGameDataSo>();
    std::shared_ptr<CrossPromoLevelInitializer> levelInitializer;
    std::shared_ptr<CrossPromoDataInitializer> dataInitializer;

  private:
    std::string previousAssets_;
};

}  // namespace pev::test
