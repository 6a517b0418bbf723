// Filling the play area: the strategies' queues, the spawn of real item templates found by
// name through the content system, and failed lookups.
#include "gameplay/board/game_item_spawner.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../level/item_templates.h"
#include "board_scene.h"
#include "gameplay/board/game_item_spawner_installer.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "platform/content/content_system.h"
#include "platform/content/engine_asset_loaders.h"
#include "platform/content/i_content_system.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using engine::Vector3;

// Stands in for the level data. A test sets `number` and `items` before calling Make, because the
// queues are already filled when Make returns.
class FakeLevel : public ILevelDataProviderVared3A {
  public:
    std::int32_t number = 5;
    // Mutable because GetLevelItems is const yet hands out a reference through which the list can
    // be changed.
    mutable std::vector<LevelItem> items;
    std::int32_t LevelNumber() const override { return number; }
    std::int32_t LevelTime() const override { return 60; }
    std::vector<LevelItem>& GetLevelItems() const override { return items; }
    std::int32_t GetMissionsCount() const override { return 0; }
    std::vector<GoalData> GetLevelGoals() const override { return {}; }
};

class FakeTutorials : public ITutorialController {
  public:
    // Due together with level number 1 selects the fixed board; either one alone leaves the random
    // strategy in use.
    bool hardDue = false;
    const ITutorialDefinition* WillShowTutorial(TutorialKind) override { return nullptr; }
    bool IsCurrentTutorialHard() override { return hardDue; }
    bool TryShowCurrentLevelTutorial() override { return false; }
    EventSink<> OnTutorialFinished() override { return finished.AsSink(); }
    Event<> finished;
};

// A shipped item template's root ItemBase (the object the level's list refers to).
ItemBase* Shipped(const std::string& name) {
    // The result is the component on the library's own template, not on an instance, so a value
    // written to it stays for later users of that template. A missing template, or a root without
    // an ItemBase, gives null.
    auto* prefab = engine::AssetLibrary::Instance().LoadTemplate("gameplay/items/" + name);
    return prefab ? prefab->root()->GetComponent<ItemBase>() : nullptr;
}

// Each test sets `level` and `tutorials`, calls Make, then reads the queues or awaits a spawn and
// looks at the children of `parent`. A test that calls Make several times disposes and drops the
// container between rounds, while the scene and `parent` live on through all of them.
class SpawnerTest : public ::testing::Test, protected test::BoardScene {
  protected:
    SpawnerTest() {
        content::RegisterEngineAssetLoaders();
        content::ContentSettings settings;
        settings.builtInFolder = engine::Resources::AssetsDirectory();
        // The cache goes to the test's temporary folder, so no run reads what another one cached.
        settings.cacheFolder = data.File("content");
        // Replaces a process-wide instance. The earlier one is already held by `contentWas_`,
        // whose initializer runs before this constructor body.
        content::IContentSystem::SetInstance(std::make_shared<content::ContentSystem>(settings));
        parent = engine::GameObject::Create("LevelItems")->transform();
    }
    ~SpawnerTest() override {
        // The container goes first, while the content system the test ran with is still installed.
        // It is null when a test never called Make or has dropped it already.
        if (container) container->Dispose();
        content::IContentSystem::SetInstance(contentWas_);
    }

    // The spawner and `points` spawn points on a row, injected by a container seeded with
    // `seed`; the strategy has filled the queues.
    GameItemSpawner* Make(int points, std::int64_t seed = 11) {
        // Can be called again within one test: each call makes a new spawner and new points, and
        // overwrites `spawner` and `container`, but keeps the same `parent`.
        auto* spawnerGo = engine::GameObject::Create("GameItemSpawner");
        spawner = spawnerGo->AddComponent<GameItemSpawner>();
        spawner->levelItemsParent = engine::Ref<engine::Transform>(parent);
        for (int i = 0; i < points; ++i) {
            auto* go = engine::GameObject::Create("SpawnPoint_" + std::to_string(i));
            // Points stand 2 apart from x = -8 at height 3, so four points are at -8, -6, -4 and
            // -2. The position tests rely on these exact numbers.
            go->transform()->SetPosition({-8.0f + 2.0f * i, 3, 0});
            spawner->spawnPoints.emplace_back(go->AddComponent<SpawnPoint>());
        }
        container = di::Container::Create();
        // The seed makes every random choice repeatable, so a test over fixed seeds gives the same
        // result on each run. Here and below, the pointer is converted to its interface type to
        // match the binding.
        container->Bind<SpawnRandomSource>().FromInstance(
            std::shared_ptr<SpawnRandomSource>(std::make_shared<SeededSpawnRandomSource>(seed)));
        container->Bind<ILevelDataProviderVared3A>().FromInstance(
            std::shared_ptr<ILevelDataProviderVared3A>(level));
        container->Bind<ITutorialController>().FromInstance(
            std::shared_ptr<ITutorialController>(tutorials));
        auto* installer = spawnerGo->AddComponent<GameItemSpawnerInstaller>();
        installer->gameItemSpawner = engine::Ref<GameItemSpawner>(spawner);
        installer->InstallBindings(*container);
        container->Build();
        // The installer has made its bindings and the container is built before anything is
        // injected; the points come before the spawner that refers to them.
        for (auto& point : spawner->spawnPoints) container->InjectObject(*point);
        container->InjectObject(*spawner);
        return spawner;
    }

    // Sizes are in spawn point order, so two layouts are equal only when the same points hold the
    // same numbers.
    std::vector<std::size_t> QueueSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& p : spawner->spawnPoints) sizes.push_back(p->QueuedItems().size());
        return sizes;
    }

    // Runs frames until the task ends; worker reads of the content system end on their own.
    void Await(tasks::FrameTask<> task) {
        // A failed assertion here returns from Await only; the calling test goes on and must check
        // the outcome itself.
        ASSERT_TRUE(world.App().SettleUntil([&] { return task.IsCompleted(); }));
    }

    // Lists the children of `parent` in their order there, including those of earlier Make calls
    // in the same test. A child without an ItemBase gives a null entry.
    std::vector<ItemBase*> Spawned() const {
        std::vector<ItemBase*> items;
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            items.push_back(parent->GetChild(i)->gameObject()->GetComponent<ItemBase>());
        }
        return items;
    }

    // Declared before the other members, so the folder is destroyed after them.
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
    std::shared_ptr<FakeTutorials> tutorials = std::make_shared<FakeTutorials>();
    engine::Transform* parent = nullptr;
    GameItemSpawner* spawner = nullptr;
    std::shared_ptr<di::Container> container;

  private:
    // Holds the instance found at construction, so the destructor can put it back for the tests
    // that follow.
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(SpawnerTest, TheRandomStrategySpreadsEachKindEvenlyWithTheRemainderAtRandomPoints) {
    struct Case {
        int count;
        int points;
        std::size_t share;
    };
    // `share` is count / points rounded down: 10 on 4 gives 2 each with 2 left over, 3 on 4 gives
    // 0 with 3 left over, and 8 on 4 and 7 on 1 leave nothing over.
    for (const Case& c : {Case{10, 4, 2}, Case{3, 4, 0}, Case{8, 4, 2}, Case{7, 1, 7}}) {
        for (std::int64_t seed : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE(::testing::Message() << c.count << " on " << c.points << " seed " << seed);
            level->items = {LevelItem{engine::Ref<ItemBase>(Shipped("Item_Apple")), c.count, true}};
            Make(c.points, seed);
            EXPECT_FALSE(spawner->UsesLevel1TutorialStrategy());
            std::size_t total = 0;
            for (std::size_t size : QueueSizes()) {
                EXPECT_GE(size, c.share);
                // At most, one point takes the whole remainder: 10 on 4 allows 2 + (10 - 2 * 4) =
                // 4. The subtraction is unsigned and cannot wrap, since `share` was rounded down.
                EXPECT_LE(size, c.share + (c.count - c.share * c.points));
                total += size;
            }
            EXPECT_EQ(total, static_cast<std::size_t>(c.count));
            container->Dispose();
            // Dropping the pointer also keeps the fixture's destructor from disposing the same
            // container again.
            container.reset();
            engine::Object::Destroy(spawner->gameObject());
            world.RunFrame();
        }
    }
}

TEST_F(SpawnerTest, TheRemainderOfAKindCanLandTwiceOnOnePointAndDiffersWithTheSeed) {
    std::set<std::vector<std::size_t>> layouts;
    for (std::int64_t seed = 1; seed <= 30; ++seed) {
        // Three copies on four points make the even share 0, so all three are remainder and the
        // layout depends on the random draws alone.
        level->items = {LevelItem{engine::Ref<ItemBase>(Shipped("Item_Apple")), 3, true}};
        Make(4, seed);
        layouts.insert(QueueSizes());
        container->Dispose();
        container.reset();
    }
    EXPECT_GT(layouts.size(), 3u);
    bool twiceOnOne = false;
    for (const auto& sizes : layouts) {
        for (std::size_t s : sizes) twiceOnOne = twiceOnOne || s >= 2;
    }
    // A queue of two or more shows that a point stays in the draw after being picked. If each
    // remainder went to a different point, no queue here could exceed 1.
    EXPECT_TRUE(twiceOnOne);
}

TEST_F(SpawnerTest, LevelOneWithItsHardTutorialDueGetsTheFixedNinePointBoard) {
    level->number = 1;
    tutorials->hardDue = true;
    // The counts 12, 6 and 9 do not matter to the fixed board, which takes three of each of the
    // first three kinds; the fourth kind must not appear at all.
    level->items = {LevelItem{engine::Ref<ItemBase>(Shipped("Item_Apple")), 12, true},
                    LevelItem{engine::Ref<ItemBase>(Shipped("Item_Cube")), 6, true},
                    LevelItem{engine::Ref<ItemBase>(Shipped("Item_Donut")), 9, false},
                    LevelItem{engine::Ref<ItemBase>(Shipped("Item_Cone")), 3, false}};
    // One point more than the board uses, so the tenth shows that the extra points stay empty.
    Make(10);
    ASSERT_TRUE(spawner->UsesLevel1TutorialStrategy());
    const std::vector<std::string> pattern = {"Item_Apple", "Item_Cube", "Item_Donut"};
    for (std::size_t i = 0; i < spawner->spawnPoints.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& queue = spawner->spawnPoints[i]->QueuedItems();
        if (i >= 9) {
            EXPECT_TRUE(queue.empty());
            continue;
        }
        ASSERT_EQ(queue.size(), 1u);
        // The kinds repeat along the row: points 0, 3 and 6 get the apple, 1, 4 and 7 the cube, 2,
        // 5 and 8 the donut. Only the apples are kinematic.
        EXPECT_EQ(queue[0].first->gameObject()->name(), pattern[i % 3]);
        EXPECT_EQ(queue[0].second.isKinematic, i % 3 == 0);
    }

    Await(spawner->SpawnItems());
    const auto items = Spawned();
    ASSERT_EQ(items.size(), 9u);
    // A second of physics gives a body that is not kinematic time to fall, so an apple still at
    // height 3 was really held.
    world.RunSeconds(1.0);
    int held = 0;
    for (ItemBase* item : items) {
        if (item->gameObject()->name() != "Item_Apple(Clone)") continue;
        ++held;
        const Vector3 p = item->transform()->position();
        EXPECT_FLOAT_EQ(p.y, 3) << "the first kind stays where it was placed";
    }
    EXPECT_EQ(held, 3);
    // Spawning through the spawner empties the queues, unlike SpawnPoint::SpawnItem called
    // directly, which keeps its own.
    for (const auto& point : spawner->spawnPoints) EXPECT_TRUE(point->QueuedItems().empty());
}

TEST_F(SpawnerTest, OtherLevelsAndLevelOneAfterItsTutorialUseTheRandomStrategy) {
    struct Case {
        int number;
        bool hardDue;
    };
    // The cases are level 1 without the tutorial, the tutorial without level 1, and neither.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{5, false}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.number << " due " << c.hardDue);
        level->number = c.number;
        tutorials->hardDue = c.hardDue;
        level->items = {LevelItem{engine::Ref<ItemBase>(Shipped("Item_Apple")), 9, true}};
        Make(9);
        EXPECT_FALSE(spawner->UsesLevel1TutorialStrategy());
        // Nine copies on nine points leave no remainder, so each queue holds exactly one whatever
        // the seed.
        EXPECT_EQ(QueueSizes(), std::vector<std::size_t>(9, 1));
        container->Dispose();
        container.reset();
    }
}

TEST_F(SpawnerTest, ItemsQueuedAtOnePointAppearThereOneAfterAnotherInARandomOrder) {
    // With no level items Make queues nothing, and the point holds just the two items added below.
    level->items = {};
    std::set<std::string> firstSeen;
    for (std::int64_t seed = 1; seed <= 12; ++seed) {
        Make(1, seed);
        SpawnPoint* point = spawner->spawnPoints[0].Get();
        SpawnData held;
        // Kinematic items do not fall, so their positions can be compared exactly with the point's
        // after the frames Await runs.
        held.isKinematic = true;
        point->AddItem(Shipped("Item_Apple"), held);
        point->AddItem(Shipped("Item_Cube"), held);
        // Items of earlier seeds are still under `parent`, so this round's two are counted from
        // here.
        const std::size_t before = parent->childCount();
        Await(point->SpawnItem(parent));
        ASSERT_EQ(parent->childCount(), before + 2);
        for (std::size_t i = before; i < before + 2; ++i) {
            EXPECT_EQ(parent->GetChild(i)->position(), point->GetPosition());
        }
        firstSeen.insert(parent->GetChild(before)->gameObject()->name());
        EXPECT_EQ(point->QueuedItems().size(), 2u) << "the queue itself is kept";
        container->Dispose();
        container.reset();
    }
    // Across the twelve seeds each item must have come first at least once, which a fixed order
    // would fail.
    EXPECT_EQ(firstSeen, (std::set<std::string>{"Item_Apple(Clone)", "Item_Cube(Clone)"}));
}

// The pile grows one item a frame from its first item to its last, however long the first
// lookup of each kind takes (frames here are far shorter than a load): a pause mid-spawn
// would let the pile settle before the rest falls on it.
TEST_F(SpawnerTest, ItemsAppearOneAFrameWhateverTheirLookupsTake) {
    level->items = {LevelItem{engine::Ref<ItemBase>(Shipped("Item_Apple")), 2, true},
                    LevelItem{engine::Ref<ItemBase>(Shipped("Item_Cube")), 2, false},
                    LevelItem{engine::Ref<ItemBase>(Shipped("Item_Cone")), 2, false},
                    LevelItem{engine::Ref<ItemBase>(Shipped("Item_Donut")), 2, false}};
    // A single point puts all eight items, of four kinds, in one queue, so a slow lookup of any
    // kind would show as a gap.
    Make(1);
    tasks::FrameTask<> spawning = spawner->SpawnItems();
    ASSERT_TRUE(world.App().SettleUntil(
        [&] { return parent->childCount() > 0 || spawning.IsCompleted(); }));
    // From the first item on, frames as short as they come.
    std::vector<std::size_t> counts{parent->childCount()};
    // The limit turns a task that never ends into a failed assertion instead of a hang.
    for (int frame = 0; frame < 100000 && !spawning.IsCompleted(); ++frame) {
        world.RunFrame(0.0);
        counts.push_back(parent->childCount());
    }
    ASSERT_TRUE(spawning.IsCompleted());
    ASSERT_EQ(Spawned().size(), 8u);
    while (counts.size() > 1 && counts[counts.size() - 2] == counts.back()) counts.pop_back();
    // Frames at the end that added nothing are dropped first, so the counts must read 1, 2, up to
    // 8. A frame that adds none repeats a number and one that adds two skips one; either fails.
    for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], i + 1) << "frame " << i;
}

TEST_F(SpawnerTest, AMissingTemplateIsLoggedOncePerQueuedCopyAndTheOthersAppear) {
    test::ItemTemplates unshipped;
    // The ghost's template is made by the test and is not among the shipped assets, so looking it
    // up by name fails. Its two queued copies must give two errors while the three apples still
    // appear.
    level->items = {LevelItem{engine::Ref<ItemBase>(Shipped("Item_Apple")), 3, true},
                    unshipped.Entry("Item_Ghost", 2, false)};
    Make(1);
    Await(spawner->SpawnItems());
    EXPECT_EQ(Spawned().size(), 3u);
    int errors = 0;
    for (const auto& m : log.Messages()) {
        // Position 0 means the message has to start with the item's name followed by the text.
        if (m.find(std::string("Item_Ghost") + SpawnPoint::kNotFoundText) == 0) ++errors;
    }
    EXPECT_EQ(errors, 2) << ::testing::PrintToString(log.Messages());
    // The total over all errors equals the two just matched, so nothing else was logged as an
    // error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

TEST_F(SpawnerTest, TheTemplateFoundByNameIsTheLevelsOwnWithItsStampedIdAndGoalFlag) {
    ItemBase* cube = Shipped("Item_Cube");
    ASSERT_NE(cube, nullptr);
    // Written to the template itself: the copies can only carry these values if the lookup by name
    // finds this same object and cloning copies its fields.
    cube->ID = 4;
    cube->IsInGoal = true;
    auto handle =
        content::IContentSystem::Instance()->LoadAssetAsync<engine::ObjectTemplate>("Item_Cube");
    ASSERT_TRUE(world.App().SettleUntil([&] { return handle.IsDone(); }));
    ASSERT_EQ(handle.Status(), content::AsyncOperationStatus::Succeeded);
    EXPECT_EQ(handle.Result()->root()->GetComponent<ItemBase>(), cube);
    handle.Release();
    EXPECT_TRUE(engine::AssetLibrary::Instance().IsLoaded("gameplay/items/Item_Cube"))
        << "the library keeps its template after the last handle";

    level->items = {LevelItem{engine::Ref<ItemBase>(cube), 4, true}};
    Make(2);
    Await(spawner->SpawnItems());
    const auto items = Spawned();
    ASSERT_EQ(items.size(), 4u);
    for (ItemBase* item : items) {
        EXPECT_NE(item, cube);
        EXPECT_EQ(item->ID, 4);
        EXPECT_TRUE(item->IsInGoal);
        EXPECT_EQ(item->gameObject()->layer(), GameplayLayers::kItem);
    }
    // The template stays loaded in the library, so the values are put back for whoever uses it
    // next.
    cube->ID = 0;
    cube->IsInGoal = false;
}

TEST_F(SpawnerTest, RandomSpawnPositionsAreThoseOfThePoints) {
    level->items = {};
    Make(4);
    std::set<float> xs;
    for (const Vector3& p : spawner->GetRandomSpawnPositions(40)) {
        EXPECT_EQ(p.y, 3);
        xs.insert(p.x);
    }
    // Equality asks for both directions: no position away from the points, and each of the four
    // drawn at least once in 40 draws.
    EXPECT_EQ(xs, (std::set<float>{-8, -6, -4, -2}));
    EXPECT_TRUE(spawner->GetRandomSpawnPositions(0).empty());

    // The one-item overload picks a point itself and must leave nothing behind in any queue.
    Await(spawner->SpawnItem(Shipped("Item_Cone")));
    ASSERT_EQ(Spawned().size(), 1u);
    EXPECT_EQ(xs.count(parent->GetChild(0)->position().x), 1u);
    for (const auto& point : spawner->spawnPoints) EXPECT_TRUE(point->QueuedItems().empty());
}

}  // namespace
}  // namespace pev
