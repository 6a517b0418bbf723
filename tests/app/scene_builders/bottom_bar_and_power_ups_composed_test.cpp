// The bottom bar in a level and the power-up buttons of the level-play popup, in the composed
// game.
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <string>
#include "app/scene_builders/level_bottom_bar_builder.h"
#include "app/scene_builders/level_scene_fixture.h"
#include "app/scene_builders/map_scene_builder.h"
#include "boosters/bottom/bottom_booster_ui.h"
#include "boosters/freeze_controller.h"
#include "boosters/power_up_buttons/power_up_ui_state.h"
#include "boosters/pre_level/mp_power_up_data.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "startup/signals/match3d_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

class BottomBarAndPowerUpsTest : public test::LevelSceneFixture {
  protected:
    // The map scene is registered here so that a test can start on the map and go on into a level
    // within the same world.
    BottomBarAndPowerUpsTest() {
        world->Scenes().RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
    }
    // Gives false while no popup is open, so it can serve directly as a wait condition.
    bool TopIs(const std::string& name) {
        Popup* top = Popups()->ActivePopup();
        return top != nullptr && top->name() == name;
    }
    // A fatal assertion in a helper returns only from the helper, so the test that called Tap
    // carries on after a failure. The two frames let the game react before the caller checks
    // anything.
    void Tap(engine::Transform* t) {
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(t)));
        world->RunFrames(2);
    }
};

TEST_F(BottomBarAndPowerUpsTest, TheFreezeButtonUsesAUnitOrOpensItsPopupWithTheLevelPaused) {
    UseShippedLevel(10);
    UseTemplate({});
    // Exactly one unit is owned, so the first tap takes the stock from 1 to 0 and the second finds
    // it empty. That covers both branches of the button with one level load.
    OwnInBothCopies("GPBooster3", 1);
    LoadUntilPlay();
    auto* bar = Find<GameBottomBarUI>();
    ASSERT_NE(bar, nullptr);
    auto* freeze = bar->FreezeUI.Get();
    freeze->button->SetInteractable(true);
    Tap(freeze->button->transform());
    EXPECT_EQ(Owned("GPBooster3"), 0);
    EXPECT_TRUE(Scene().Resolve<FreezeController>()->IsRunning());
    // The second tap waits until the first freeze has run out, so it tests the button with no
    // stock and not a tap during a running freeze.
    ASSERT_TRUE(
        world->RunUntil([&] { return !Scene().Resolve<FreezeController>()->IsRunning(); }, 600));
    Tap(freeze->button->transform());
    ASSERT_TRUE(world->RunUntil([&] { return TopIs("Popup_BuyFreeze"); }, 300));
    EXPECT_EQ(State(), GameState::Pause);
    EXPECT_EQ(Owned("GPBooster3"), 0) << "opening the popup spends nothing";
    // No shop is involved: the stock is set to 3 by hand and the purchase signal is fired
    // afterwards. The order matters, because the label is expected to show the new amount as soon
    // as the signal has been handled.
    OwnInBothCopies("GPBooster3", 3);
    Scene().Resolve<di::SignalBus>()->Fire<PevSignalPurchaseCompleteEvent>();
    EXPECT_EQ(freeze->boosterCount->text(), "3");
    EXPECT_EQ(Owned("GPBooster3"), 3) << "buying does not use the booster";
    Popups()->ClosePopup("Popup_BuyFreeze");
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
    world->RunFrames(2);
    // Closing the popup leads from Pause to Resume, not straight to Play.
    EXPECT_EQ(State(), GameState::Resume);
}

TEST_F(BottomBarAndPowerUpsTest,
       ARocketChosenInTheLevelPlayPopupSurvivesALifeAndIsTakenAtTheFirstMove) {
    UseShippedLevel(10);
    Project().Resolve<CoreDataModel>()->SetCurrentLevel(10);
    // Two units are owned. The count must still be 2 after the choice, the energy change and the
    // level load, and drop to 1 only once a goal item is tapped.
    OwnInBothCopies("MPPowerUp1", 2);
    world->Scenes().LoadScene(SceneNames::Map);
    world->RunFrames(3);
    ASSERT_TRUE(engine::UiTestDriver::Tap("MapCanvas/Windows/Page_Map/LevelButton"));
    // Whichever edition the level asks for: every one carries the buttons.
    ASSERT_TRUE(world->RunUntil(
        [&] {
            Popup* top = Popups()->ActivePopup();
            return top != nullptr && top->name().find("LevelPlay") != std::string::npos;
        },
        300));
    // Gives the popup time to finish opening before its buttons are tapped.
    world->RunSeconds(0.5);
    auto* window = Popups()->ActivePopupObjectInScene()->transform();
    auto* rocket = window->Find("Popup_Container/Panel/PowerUps/RocketPowerUp");
    ASSERT_NE(rocket, nullptr);
    auto* context = rocket->gameObject()->GetComponent<PowerUpUIStateContext>();
    ASSERT_NE(context, nullptr);
    // The button must start in its count state, which shows that the stock was seen; otherwise the
    // tap below would not be testing a selection.
    ASSERT_EQ(context->CurrentState(), context->countState) << Owned("MPPowerUp1");
    Tap(rocket);
    ASSERT_EQ(context->CurrentState(), context->selectedState);
    // The carrier takes the choice from the map to the level. It is found by its id and must hold
    // exactly one entry, the rocket, before play begins.
    auto carrier = Project().ResolveId<MenuPlayPowerUpsCarrier>(DataCarrierIds::MenuPlayPowerUpsId);
    ASSERT_TRUE(carrier->Data);
    ASSERT_EQ(carrier->Data->size(), 1u);
    EXPECT_EQ(carrier->Data->front().ballType.first, "Rocket");
    // The same energy amount is written back, so nothing but the change notice itself could
    // disturb the selection.
    OwnInBothCopies("Energy", Owned("Energy"));  // a life regenerated: a change of the saved list
    EXPECT_EQ(context->CurrentState(), context->selectedState);
    EXPECT_EQ(carrier->Data->size(), 1u);
    Tap(window->Find("Popup_Container/Panel/PlayButton"));
    // The bound is much larger than the others because this wait covers leaving the map, loading
    // the level and everything that runs before play.
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Play; }, 3000));
    EXPECT_EQ(Owned("MPPowerUp1"), 2) << "nothing is taken before the first move";
    TapOneGoalItem();
    EXPECT_EQ(Owned("MPPowerUp1"), 1);
}

}  // namespace
}  // namespace pev
