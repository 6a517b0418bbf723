/*
 * Spreads the level's items over the scene's spawn points and creates them over several frames.
 * Construct has to run first: it fetches the items, drops the event items when no event is open
 * and lets the chosen strategy fill the points' queues. SpawnItems then works through those queues
 * point after point, while SpawnItem puts one extra item through the queue of a random point.
 * Random points are drawn from one generator obtained from the shared spawn context. The
 * coroutines check their references after a wait, since objects can be destroyed in between.
 */
#include "gameplay/board/game_item_spawner.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/board/daily_event_item.h"

#include "platform/engine/debug.h"

namespace pev {

void GameItemSpawner::Construct(std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider,
                                di::Optional<ITutorialController> tutorialController,
                                std::shared_ptr<ItemSpawnContext> spawnContext,
                                di::Optional<IDailyEventItemKindProvider> dailyEventKind) {
    _levelDataProvider = std::move(levelDataProvider);
    _tutorialController = std::move(tutorialController);
    _spawnContext = std::move(spawnContext);
    // The generator has to exist before FillSpawnPoints, which dereferences it for the random
    // strategy.
    _random = std::make_unique<RandomGenerator>(_spawnContext->NewGenerator());
    // A logic_error from the provider leaves an empty item list, so construction goes on and the
    // strategy simply has nothing to hand out.
    try {
        _levelItems = _levelDataProvider->GetLevelItems();
    } catch (const std::logic_error& e) {
        engine::Debug::LogError(std::string("GameItemSpawner | No level items: ") + e.what());
        _levelItems.clear();
    }
    // Event items carry the open event's kind; while none is open the level has none.
    _spawnContext->dailyEventKind =
        dailyEventKind ? dailyEventKind->CurrentDailyEventItemKind() : std::nullopt;
    // This has to happen before FillSpawnPoints, or event items without a kind would already be in
    // the queues.
    if (!_spawnContext->dailyEventKind) {
        std::erase_if(_levelItems, [](const LevelItem& entry) {
            return dynamic_cast<const DailyEventItem*>(entry.item.Get()) != nullptr;
        });
    }
    FillSpawnPoints();
}

void GameItemSpawner::FillSpawnPoints() {
    _usesTutorialStrategy = DetermineSpawnStrategy();
    if (_usesTutorialStrategy) {
        _spawnStrategy = std::make_unique<SpawnStrategyLevel1Tutorial>();
    } else {
        _spawnStrategy = std::make_unique<SpawnStrategyRandom>(*_random);
    }
    _spawnStrategy->GiveGameItemsToSpawnPoints(_levelItems, LivePoints());
}

// The tutorial layout needs level 1 and a hard tutorial together. If the level data or the
// tutorial controller is missing, the answer is false and the random strategy is used.
bool GameItemSpawner::DetermineSpawnStrategy() const {
    return _levelDataProvider && _levelDataProvider->LevelNumber() == 1 && _tutorialController &&
           _tutorialController->IsCurrentTutorialHard();
}

// Keeps the scene's order and skips empty references. An index drawn over the result is therefore
// valid for this list, not for spawnPoints.
std::vector<SpawnPoint*> GameItemSpawner::LivePoints() const {
    std::vector<SpawnPoint*> points;
    points.reserve(spawnPoints.size());
    for (const auto& point : spawnPoints) {
        if (point) points.push_back(point.Get());
    }
    return points;
}

tasks::FrameTask<> GameItemSpawner::SpawnItems() {
    // Taken before the first wait, because the spawner may be destroyed during one. Members may be
    // used again only after this reference has been checked.
    engine::Ref<GameItemSpawner> self(this);
    // Every kind is looked up before the first item appears. A first lookup takes as many
    // frames as the machine needs; between two items that pause let the pile below settle
    // first, so a loaded machine built another pile from the same level.
    std::set<std::string> kinds;
    for (SpawnPoint* point : LivePoints())
        for (const auto& [item, data] : point->QueuedItems())
            if (item) kinds.insert(item->gameObject()->name());
    // This copy keeps the context alive while a lookup is pending, even if the spawner goes away
    // meanwhile.
    std::shared_ptr<ItemSpawnContext> context = _spawnContext;
    for (const std::string& kind : kinds) {
        // A lookup that fails is not kept: the point looks again and logs it.
        try {
            co_await context->FindTemplate(kind);
        } catch (...) {
        }
        if (!self) co_return;
    }
    for (SpawnPoint* point : LivePoints()) {
        engine::Ref<SpawnPoint> pointRef(point);
        co_await point->SpawnItem(levelItemsParent.Get());
        if (!self) co_return;
        // SpawnItem may later add to this same queue, so items already created are taken out
        // first.
        if (pointRef) pointRef->ClearItemList();
    }
}

tasks::FrameTask<> GameItemSpawner::SpawnItem(ItemBase* item) {
    const std::vector<SpawnPoint*> points = LivePoints();
    if (points.empty() || item == nullptr) {
        engine::Debug::LogError("GameItemSpawner | No spawn point or no item to spawn");
        co_return;
    }
    // After the wait below only the point is used and no member of the spawner, so the point is
    // the one object that needs a reference here.
    engine::Ref<SpawnPoint> point(
        points[static_cast<std::size_t>(_random->Next(static_cast<int>(points.size())))]);
    point->AddItem(item);
    co_await point->SpawnItem(levelItemsParent.Get());
    if (point) point->ClearItemList();
}

engine::Vector3 GameItemSpawner::GetRandomSpawnPosition() {
    const std::vector<SpawnPoint*> points = LivePoints();
    // With no live point, or before Construct has made the generator, callers get a default
    // vector.
    if (points.empty() || !_random) return {};
    return points[static_cast<std::size_t>(_random->Next(static_cast<int>(points.size())))]
        ->GetPosition();
}

std::vector<engine::Vector3> GameItemSpawner::GetRandomSpawnPositions(int count) {
    std::vector<engine::Vector3> positions;
    // Each position is a separate draw, so the same point can come up more than once. A count of
    // zero or less gives an empty list.
    for (int i = 0; i < count; ++i) positions.push_back(GetRandomSpawnPosition());
    return positions;
}

}  // namespace pev
