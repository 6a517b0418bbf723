/*
 * Plays the shipped Level_1 in the composed level scene, once under each of its two scene names.
 * The fixture registers the scene builders, builds the project context and puts the level into its
 * data carrier; only then does StartLevel load the scene and run frames until play begins. From
 * there the tests watch the game through objects found in the running world and through the
 * level-end record, which lives in the project container. The lose probe has to be set up before
 * StartLevel, because it swaps the loop template from a scene-loaded callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../installers/installer_fixture.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "gameplay/board/camera_holder.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/input.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"
#include "startup/installers/pev_project_context.h"
#include "startup/installers/pev_scene_context.h"
#include "startup/scene_builders/level_common_scene_builder.h"
#include "startup/scene_builders/main_scene_builder.h"
#include "startup/scene_builders/map_scene_builder.h"
#include "startup/scene_builders/project_context_builder.h"
#include "startup/scenes/scene_names.h"
#include "support/board_tap_driver.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;
using LevelCarrier = DataCarrier<std::shared_ptr<Level>>;
using LevelEndCarrier = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;

// The same constant goes into the template and into the log search, which matches the whole
// message exactly.
constexpr const char* kLoseProbe = "LevelFlowAcceptance | the lose chain started";

// A shipped level played in the composed level scene under one of its two names, with the
// shipped default loop template.
class LevelFlowAcceptanceTest : public test::InstallerFixture,
                                public ::testing::WithParamInterface<const char*> {
  protected:
    // Game and LevelCommon get the same builder, so a difference between the two runs can only
    // come from the scene name. The level is put into the carrier here, before a test loads the
    // scene that plays it.
    LevelFlowAcceptanceTest() {
        auto& scenes = world->Scenes();
        scenes.RegisterScene(SceneNames::Main, &MainSceneBuilder::Build);
        scenes.RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
        scenes.RegisterScene(SceneNames::Game, &LevelCommonSceneBuilder::Build);
        scenes.RegisterScene(SceneNames::LevelCommon, &LevelCommonSceneBuilder::Build);
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        // ASSERT macros cannot be used in a constructor, so a missing asset is recorded as a
        // failure and construction goes on with an empty text.
        auto text = engine::Resources::LoadText("Level_1.json");
        EXPECT_TRUE(text.has_value());
        level = Level::FromDocument("Level_1", text.value_or(""));
        Project().ResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId)->SetData(level);
    }

    di::Container& Project() { return *project->GetContainer(); }
    // Looks the scene context up on each call, so it follows the scene that is loaded now. Call it
    // only after StartLevel, since the result of the search is dereferenced directly.
    di::Container& Scene() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }
    template <class T>
    T* Find() {
        return world->Runtime().FindFirstObjectOfType<T>();
    }
    // Gives Blank while no GameStateManager exists, which lets the wait in StartLevel poll from
    // the first frame, before the scene has been built.
    GameState State() {
        auto* manager = Find<GameStateManager>();
        return manager ? manager->GetGameState() : GameState::Blank;
    }
    // A borrowed pointer: the carrier's shared_ptr keeps the record alive. It is fetched anew on
    // each call, so a record replaced in the carrier is seen at once.
    LevelEndDataVared3A* Record() {
        return Project().ResolveId<LevelEndCarrier>(DataCarrierIds::LevelEndDataId)->Data.get();
    }

    // The default template with a logging step in its lose list, so a test sees the chain
    // start although the shipped lose list is still empty.
    void UseDefaultTemplateWithLoseProbe() {
        auto document = engine::Resources::LoadJson(
            std::string(LevelCommonSceneBuilder::kDefaultLoopTemplateKey) + ".json");
        ASSERT_TRUE(document.has_value());
        // Only the group with the id "lose" is changed, and the probe goes behind whatever steps
        // that group already has.
        for (auto& group : (*document)["root"]["children"]) {
            if (group["id"] != "lose") continue;
            // The nested braces build {"name": "Probe", "components": [{"type": "TickLog",
            // "fields": {"log": ...}}]}. The extra pair around the component is what makes
            // "components" an array instead of an object.
            group["children"].push_back(
                {{"name", "Probe"},
                 {"components", {{{"type", "TickLog"}, {"fields", {{"log", kLoseProbe}}}}}}});
        }
        probeTemplate =
            engine::AssetLibrary::Instance().LoadFromJson("test/GameLoop_WithLoseProbe", *document);
        ASSERT_NE(probeTemplate, nullptr);
        // GameLooperManager belongs to the level scene, so the template can be swapped only once
        // that scene has loaded. The subscription is a member because it must outlive this helper
        // and still be there when StartLevel loads the scene.
        loaded = world->Scenes().SceneLoaded().Subscribe([this](engine::Scene, auto) {
            Find<GameLooperManager>()->gameLoopPrefabs.Set(
                GameLoopType::Default, engine::Ref<const engine::ObjectTemplate>(
                                           dynamic_cast<engine::ObjectTemplate*>(probeTemplate)));
        });
    }

    // Loads the level scene and waits for play: item spawning takes a frame per item.
    void StartLevel() {
        world->Scenes().LoadScene(GetParam());
        ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Play; }, 3000))
            << "state " << static_cast<int>(State());
    }

    PevProjectContext* project = nullptr;
    std::shared_ptr<Level> level;
    engine::Object* probeTemplate = nullptr;
    Subscription loaded;
};

// Compares the level-end record and the spawned board with the level document, so the expected
// values follow the shipped level instead of being written down twice.
TEST_P(LevelFlowAcceptanceTest, AShippedLevelStartsIntoPlay) {
    StartLevel();
    auto* record = Record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->level, 1);
    EXPECT_EQ(record->revisionNumber, level->VersionNumber());
    EXPECT_EQ(record->MaxLevelTime, static_cast<float>(level->LevelEndTime()));
    EXPECT_EQ(record->GameState, GameState::Play);
    // The board holds one object per counted item, not one per entry: entries with counts 3 and 6
    // would have to give 9 items.
    int items = 0;
    for (const auto& entry : level->LevelItems()) items += entry.itemCount;
    EXPECT_EQ(Scene().Resolve<ItemHolder>()->AllItems().size(), static_cast<size_t>(items));
    EXPECT_EQ(Scene().Resolve<GoalManager>()->GetActiveGoals().size(), 1u);
    ASSERT_NE(Find<GameTopBarUI>(), nullptr);
    EXPECT_TRUE(Find<GameTopBarUI>()->IsCounting());
    // The remaining time is read twice with a second of play between, which shows that the clock
    // really runs down and is not just flagged as counting.
    const float before = Find<GameTopBarUI>()->RemainingTime();
    world->RunSeconds(1.0);
    EXPECT_LT(Find<GameTopBarUI>()->RemainingTime(), before);
    EXPECT_FALSE(Scene().Resolve<GoalManager>()->CheckLevelGoalsFinished());
    // Checked last, so the capture covers the scene start as well as the second of play.
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

// Wins through simulated taps on the board instead of setting the state, so input, item
// collection, goals and the win check all have to work together.
TEST_P(LevelFlowAcceptanceTest, TappingEveryGoalItemWins) {
    StartLevel();
    world->RunSeconds(2.0);  // let the pile come to rest
    auto holder = Scene().Resolve<ItemHolder>();
    test::BoardTapDriver tap(*Find<CameraHolder>()->GetGameplayCamera());
    // Goal items one at a time; one that does not leave the board is covered, try the next.
    for (int attempt = 0; attempt < 60 && State() != GameState::Win; ++attempt) {
        // Read again on each attempt, because collected items drop out of the list. Looking at the
        // first kind is enough for a level with one active goal, and an empty list means there is
        // nothing left to tap.
        const auto& kinds = holder->GoalItems();
        if (kinds.empty() || kinds.front().second.empty()) break;
        const auto& items = kinds.front().second;
        // The attempt number moves the choice along the list. With 3 items, attempt 0 takes index
        // 0; if that one stays, attempt 1 takes index 1, and attempt 3 comes back to index 0.
        auto* item = dynamic_cast<ItemBase*>(items[attempt % items.size()]);
        ASSERT_NE(item, nullptr);
        // Taken before the tap, because a drop below this count is how the loop sees that an item
        // has left.
        const size_t before = holder->AllItems().size();
        tap.TapObject(*item->gameObject());
        // The scripted tap gets up to 30 frames to finish, then the item up to 10 more to leave.
        // Neither result is asserted: an item that stays is an expected case, and the next attempt
        // picks another.
        world->RunUntil([&] { return !engine::Input::PointerScriptRunning(); }, 30);
        world->RunUntil([&] { return holder->AllItems().size() < before; }, 10);
    }
    // The win may be declared some frames after the last item has gone, so the state gets up to
    // 600 more frames.
    EXPECT_TRUE(world->RunUntil([&] { return State() == GameState::Win; }, 600))
        << "goals left " << Scene().Resolve<GoalManager>()->GetActiveGoals().size();
    EXPECT_FALSE(Record()->IsLevelTimeEnded);
    EXPECT_FALSE(Find<InputManager>()->IsInputEnabled()) << "the rule check locks the board";
}

TEST_P(LevelFlowAcceptanceTest, ATimeOutMarksTheRecordAndStartsTheLoseChain) {
    UseDefaultTemplateWithLoseProbe();
    StartLevel();
    // The probe must be silent at the start of play; otherwise finding it later would not show
    // that the time-out caused it.
    EXPECT_FALSE(log.ContainsExact(kLoseProbe));
    // Real frames: the game never lets one frame pass more than a third of a second.
    world->RunSeconds(level->LevelEndTime() + 1.0);
    EXPECT_TRUE(Record()->IsLevelTimeEnded);
    EXPECT_TRUE(log.ContainsExact(kLoseProbe));
    EXPECT_NE(State(), GameState::Win);
    EXPECT_FALSE(Find<InputManager>()->IsInputEnabled());
}

// The scene name becomes the suffix of the test name, which googletest allows because both names
// are unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(BothSceneNames, LevelFlowAcceptanceTest,
                         ::testing::Values(SceneNames::Game, SceneNames::LevelCommon),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace pev
