/*
 * Runs the bottom boosters in a level scene built by the real builders, and checks the bindings, a
 * freeze that is paid for and an undo that is not. The fixture loads the scene first, then takes
 * both copies of the player data from the project container and the signal bus from the scene
 * container. Tests set the owned units, select a booster through its controller and read back the
 * amounts, the timer or the count of aborted uses.
 */
#include "app/scene_builders/level_bottom_boosters_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "boosters/bottom/bottom_booster_model.h"
#include "boosters/bottom/gp_booster_decrement_middle_man.h"
#include "boosters/freeze_controller.h"
#include "boosters/i_gp_booster_base.h"
#include "boosters/undo_controller.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/player_data.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/topbar/game_top_bar.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/resources.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;

// The project context and the level scene as the game builds them, with the timer counting.
class LevelBottomBoostersTest : public test::InstallerFixture {
  protected:
    LevelBottomBoostersTest() {
        world->Scenes().RegisterScene(SceneNames::Game, &LevelCommonSceneBuilder::Build);
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        // The shipped first level, which the level start plays through to the countdown.
        auto text = engine::Resources::LoadText("Level_1.json");
        auto level = Level::FromDocument("Level_1", text.value_or(""));
        project->GetContainer()
            ->ResolveId<DataCarrier<std::shared_ptr<Level>>>(DataCarrierIds::ScriptableLevelId)
            ->SetData(level);
        world->Scenes().LoadScene(SceneNames::Game);
        world->RunFrame();
        // Two separate objects of one type: the plain binding is the saved data, the one with the
        // id is the copy for display. A spend has to be checked on both.
        saved = project->GetContainer()->Resolve<PlayerData>();
        shown = project->GetContainer()->ResolveId<PlayerData>("UIPlayerData");
        // The bus comes from the scene container, so this must follow the load and the frame
        // above.
        bus = Scene().Resolve<di::SignalBus>();
        aborted_ = bus->Subscribe<PevSignalBoosterUsageAborted>([this] { ++aborted; });
    }
    di::Container& Scene() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }
    // Sets the amount in both copies instead of adding to it, so a test starts from a known number
    // whatever the player data held before.
    void Own(const std::string& name, std::int64_t amount) {
        for (auto* data : {saved.get(), shown.get()}) {
            if (auto item = data->ConsumableData().Item(name)) {
                // An existing entry is changed in place, so a name never gets a second entry here.
                item->SetAmount(amount);
            } else {
                data->ConsumableData().ConsumableItems.push_back(
                    std::make_shared<ConsumableItem>(name, amount));
            }
        }
    }
    // A missing entry reads as 0, the same as an entry with no units left.
    std::int64_t Amount(PlayerData& data, const std::string& name) {
        auto item = data.ConsumableData().Item(name);
        return item ? item->Amount() : 0;
    }

    PevProjectContext* project = nullptr;
    std::shared_ptr<PlayerData> saved;
    std::shared_ptr<PlayerData> shown;
    std::shared_ptr<di::SignalBus> bus;
    // Declared after the bus, so it is destroyed before the fixture lets go of its bus pointer.
    Subscription aborted_;
    int aborted = 0;
};

TEST_F(LevelBottomBoostersTest, TheSceneBindsTheFourBoostersTheModelAndTheMiddleMan) {
    EXPECT_EQ(Scene().ResolveAll<IGPBoosterBase>().size(), 4u);
    EXPECT_NE(Scene().Resolve<BottomBoosterModel>(), nullptr);
    EXPECT_NE(Scene().Resolve<IGPBoosterSpendResult>(), nullptr);
    world->RunFrames(3);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

TEST_F(LevelBottomBoostersTest, AFreezeSpendsASavedUnitAndStopsTheCountdownFromTheLanding) {
    Own("GPBooster3", 2);
    auto topBar = Scene().Resolve<GameTopBar>();
    // The level start sets the top bar and starts the countdown.
    auto* states = world->Runtime().FindFirstObjectOfType<GameStateManager>();
    ASSERT_NE(states, nullptr);
    // The wait has a limit, so a level that never reaches Play fails here instead of hanging.
    ASSERT_TRUE(world->RunUntil([&] { return states->GetGameState() == GameState::Play; }, 3000));
    world->RunSeconds(1.0);
    GameTopBarUI* ui = topBar->UI();
    ASSERT_NE(ui, nullptr);
    Scene().Resolve<FreezeController>()->Select();
    // No frame runs between the selection and this check, so the unit must be spent at once and
    // not at the landing.
    EXPECT_EQ(Amount(*saved, "GPBooster3"), 1);
    EXPECT_EQ(Amount(*shown, "GPBooster3"), 2) << "the display copy is not touched";
    const float beforeLanding = ui->RemainingTime();
    world->RunSeconds(1.0);  // the bomb flies and lands
    const float atLanding = ui->RemainingTime();
    EXPECT_LT(atLanding, beforeLanding - 0.5f) << "the countdown runs while the bomb flies";
    // This reads the timer 10.8 s after the selection. With a landing at 0.9 s the freeze lasts
    // until 10.9 s, so the time left must still match the value read at 1.0 s.
    world->RunSeconds(9.8);
    EXPECT_NEAR(ui->RemainingTime(), atLanding, 0.05f);
    // Now 12.0 s after the selection: in the same example the countdown has run again for 1.1 s,
    // well over the half second asked for.
    world->RunSeconds(1.2);
    EXPECT_LT(ui->RemainingTime(), atLanding - 0.5f) << "it resumes 10 s after the landing";
}

TEST_F(LevelBottomBoostersTest, WithoutAUnitAUseChangesNothingAndIsAborted) {
    Own("GPBooster1", 0);
    Scene().Resolve<UndoController>()->Select();
    // Exactly one signal, and already sent when the selection returns, as no frame runs in
    // between.
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(Amount(*saved, "GPBooster1"), 0);
    EXPECT_FALSE(Scene().Resolve<UndoController>()->IsRunning());
}

}  // namespace
}  // namespace pev
