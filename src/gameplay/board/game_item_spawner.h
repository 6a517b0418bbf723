#pragma once

#include <memory>
#include <vector>

#include "gameplay/board/i_daily_event_item_kind_provider.h"
#include "gameplay/board/i_item_spawner.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/board/item_interfaces.h"
#include "gameplay/board/item_spawn_context.h"
#include "gameplay/board/spawn_point.h"
#include "gameplay/board/spawn_strategies.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/level/level_item.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// Fills the play area with the level's items. At creation the chosen strategy fills the spawn
// points' queues; SpawnItems then creates them point after point.
class GameItemSpawner : public engine::Behaviour, public IItemSpawnPositions, public IItemSpawner {
  public:
    static constexpr const char* kTypeName = "GameItemSpawner";
    // Items the bar sends back land at its spawn positions.
    using Interfaces = di::TypeList<IItemSpawnPositions, IItemSpawner>;

    // Scene data, in a fixed order.
    std::vector<engine::Ref<SpawnPoint>> spawnPoints;
    engine::Ref<engine::Transform> levelItemsParent;

    void Construct(std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider,
                   di::Optional<ITutorialController> tutorialController,
                   std::shared_ptr<ItemSpawnContext> spawnContext,
                   di::Optional<IDailyEventItemKindProvider> dailyEventKind);

    // Every point's queue, one point after another; ends when all items exist.
    tasks::FrameTask<> SpawnItems();
    // One more item at a random point.
    tasks::FrameTask<> SpawnItem(ItemBase* item) override;
    engine::Vector3 GetRandomSpawnPosition() override;
    std::vector<engine::Vector3> GetRandomSpawnPositions(int count) override;

    bool UsesLevel1TutorialStrategy() const { return _usesTutorialStrategy; }

  private:
    // The creation step: runs once injected, so the strategy sees the level and the tutorial.
    void FillSpawnPoints();
    bool DetermineSpawnStrategy() const;
    std::vector<SpawnPoint*> LivePoints() const;

    std::vector<LevelItem> _levelItems;
    std::shared_ptr<ILevelDataProviderVared3A> _levelDataProvider;
    std::shared_ptr<ITutorialController> _tutorialController;
    std::shared_ptr<ItemSpawnContext> _spawnContext;
    std::unique_ptr<RandomGenerator> _random;
    std::unique_ptr<SpawnStrategyBase> _spawnStrategy;
    bool _usesTutorialStrategy = false;
};

}  // namespace pev
