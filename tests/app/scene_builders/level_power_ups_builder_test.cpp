/*
 * Follows a pre-level power-up choice from its carrier into the level scene and on to the player's
 * stock. The fixture builds the project context, puts a small level in its carrier and gives the
 * player two of each power-up; EnterLevelWithChoice then stores a choice and loads the scene. From
 * there a test plays the intro coroutine or resets the choice, fires the first-input signal and
 * compares the amounts. The signal is the point where stock is taken, so amounts are checked
 * around it.
 */
#include "app/scene_builders/level_power_ups_builder.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "boosters/pre_level/menu_play_booster_controller.h"
#include "boosters/pre_level/menu_play_intro_items.h"
#include "boosters/rocket/rocket_controller.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/routines/coroutine_runner.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/di/container.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/match3d_signals.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;
using LevelCarrier = DataCarrier<std::shared_ptr<Level>>;

// The project context and the level scene with its default loop template; the test starts
// the intro as the level-start step does.
class LevelPowerUpsTest : public test::InstallerFixture {
  protected:
    LevelPowerUpsTest() {
        world->Scenes().RegisterScene(SceneNames::LevelCommon, &LevelCommonSceneBuilder::Build);
        // Everything below resolves through `project`, so the context has to be built before the
        // first Project() call.
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        auto level = Level::FromDocument("Level_1", R"({"type": "ScriptableLevelVared3A",
                          "fields": {"LevelNumber": 1, "VersionNumber": 4, "LevelEndTime": 75,
                                     "LevelItems": [{"item": {"asset": "gameplay/kinds/Kind_Pill"},
                                         "itemCount": 3, "isItemInGoal": true}]}})");
        Project().ResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId)->SetData(level);
        carrier = Project().ResolveId<MenuPlayPowerUpsCarrier>(DataCarrierIds::MenuPlayPowerUpsId);
        model = Project().Resolve<PlayerData>();
        // Two of each makes the outcome readable: 1 means a unit was taken, 2 means the stock was
        // left alone.
        model->ConsumableData().Set(ConsumableData{ConsumableItem(ConsumableNames::MPPowerUp1, 2),
                                                   ConsumableItem(ConsumableNames::MPPowerUp2, 2)});
    }

    di::Container& Project() { return *project->GetContainer(); }
    // Looked up afresh on each call and dereferenced without a check, so it may be used only once
    // the level scene is loaded.
    di::Container& Scene() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }
    template <class T>
    int Count() {
        return static_cast<int>(world->Runtime().template FindObjectsOfType<T>().size());
    }
    void EnterLevelWithChoice() {
        // The entries differ in their first flag, false for the rocket and true for the hourglass.
        // The intro test expects both effects to play but only the rocket's stock to fall.
        carrier->SetData(std::make_shared<MPPowerUpList>(MPPowerUpList{
            {{"Rocket", "Normal"}, false, false}, {{"Hourglass", "Normal"}, true, false}}));
        world->Scenes().LoadScene(SceneNames::LevelCommon);
        world->RunFrame();
    }
    // An item missing from the model gives -1, which keeps it apart from an item whose amount is
    // 0.
    std::int64_t Amount(const char* name) {
        auto item = model->ConsumableData().Item(name);
        return item ? item->Amount() : -1;
    }

    PevProjectContext* project = nullptr;
    std::shared_ptr<MenuPlayPowerUpsCarrier> carrier;
    std::shared_ptr<PlayerData> model;
};

// After a reset the pointer itself is null, not an empty list, so code that reads the carrier has
// to test it first.
TEST_F(LevelPowerUpsTest, TheProjectCarriesTheChoiceAndItsResetLeavesNoList) {
    EXPECT_EQ(carrier, Project().ResolveId<MenuPlayPowerUpsCarrier>("MenuPlayPowerUps"));
    carrier->SetData(std::make_shared<MPPowerUpList>(1));
    carrier->ResetData();
    EXPECT_EQ(carrier->Data, nullptr);
}

TEST_F(LevelPowerUpsTest, TheIntroPlaysBothEffectsAndTheFirstMoveTakesOnlyTheCountedRocket) {
    EnterLevelWithChoice();
    auto intro = Scene().Resolve<IMenuPlayBoosterController>();
    EXPECT_EQ(intro, Scene().Resolve<MenuPlayBoosterController>());
    EXPECT_EQ(Scene().Resolve<IRocketController>(), Scene().Resolve<RocketController>());
    auto* topBar = world->Runtime().FindFirstObjectOfType<GameTopBarUI>();
    ASSERT_NE(topBar, nullptr);
    // Taken before the intro starts, as the base for the bonus. The two hourglasses add 20 s and
    // about 5 s run off during the wait, which leaves a gain near 15; one second of slack puts the
    // bound at 14, so a single hourglass would fail it.
    const float before = topBar->RemainingTime();

    auto* runner = world->Runtime().FindFirstObjectOfType<CoroutineRunner>();
    ASSERT_NE(runner, nullptr);
    // The test starts the coroutine itself on the scene's runner; one frame is enough for both
    // effects to exist, and five seconds later both must be gone.
    runner->TryStartCoroutine(intro->CreateMenuPlayUI());
    world->RunFrame();
    EXPECT_EQ(Count<MenuPlayRocketUI>(), 1);
    EXPECT_EQ(Count<MenuPlayHourglassUI>(), 1);
    world->RunSeconds(5.0);
    EXPECT_EQ(Count<MenuPlayRocketUI>() + Count<MenuPlayHourglassUI>(), 0);
    // Two hourglasses of 10 s each, counted up while the timer itself runs on.
    EXPECT_GT(topBar->RemainingTime(), before + 20.0f - 5.0f - 1.0f);
    EXPECT_EQ(Amount(ConsumableNames::MPPowerUp1), 2) << "nothing leaves the stock before a move";

    // Firing the signal directly stands in for a move on the board. The rocket goes from 2 to 1,
    // the hourglass stays at 2, and the carrier is emptied so the choice cannot be charged again.
    Scene().Resolve<di::SignalBus>()->Fire(PevSignalFirstInput{});
    EXPECT_EQ(Amount(ConsumableNames::MPPowerUp1), 1);
    EXPECT_EQ(Amount(ConsumableNames::MPPowerUp2), 2);
    EXPECT_EQ(carrier->Data, nullptr);
}

// The reset comes before the first-input signal, so when the signal arrives there is no choice
// left to charge and the rockets stay at 2. With the order reversed, one rocket would be taken, as
// in the test above.
TEST_F(LevelPowerUpsTest, AQuitBeforeAnyMoveKeepsTheStock) {
    EnterLevelWithChoice();
    Scene().Resolve<IMenuPlayBoosterController>()->ResetData();
    Scene().Resolve<di::SignalBus>()->Fire(PevSignalFirstInput{});
    EXPECT_EQ(Amount(ConsumableNames::MPPowerUp1), 2);
    EXPECT_EQ(carrier->Data, nullptr);
}

}  // namespace
}  // namespace pev
