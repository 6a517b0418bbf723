/*
 * Exercises one gameplay component through the same signal bus the fixture owns: a fail counter
 * kept inside each component, a skip flag that a bus signal raises and a setter lowers, and a
 * booster query that throws. Controllers come from a helper that creates a game object, adds the
 * component and passes it the bus. A second controller in the same test therefore shares the bus
 * but none of the counted state.
 */
#include "gameplay/level/vared3a_gameplay_data_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "startup/signals/gameplay_signals.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

class Vared3AGameplayDataControllerTest : public ::testing::Test {
  protected:
    // Declared before MakeController passes the bus on, so the signal is known when a controller
    // is constructed and when a test fires it.
    Vared3AGameplayDataControllerTest() { bus->DeclareSignal<PevSignalTapToSkipActivated>(); }

    Vared3AGameplayDataController* MakeController() {
        auto* controller = engine::GameObject::Create("GameplayData")
                               ->AddComponent<Vared3AGameplayDataController>();
        controller->Construct(bus);
        return controller;
    }

    test::EngineWorld world;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
};

TEST_F(Vared3AGameplayDataControllerTest, TheFailCountBelongsToOneLevelScene) {
    auto* controller = MakeController();
    EXPECT_EQ(controller->GetLevelFailCount(), 0);
    controller->TryIncreaseGameFailCountForLevel();
    controller->TryIncreaseGameFailCountForLevel();
    EXPECT_EQ(controller->GetLevelFailCount(), 2);
    EXPECT_EQ(MakeController()->GetLevelFailCount(), 0) << "a new scene's controller";
}

TEST_F(Vared3AGameplayDataControllerTest, TheTapToSkipSignalSetsTheFlagUntilTheSceneGoes) {
    auto* controller = MakeController();
    EXPECT_FALSE(controller->IsTapToSkipActive());
    bus->Fire<PevSignalTapToSkipActivated>();
    EXPECT_TRUE(controller->IsTapToSkipActive());
    controller->SetIsTapToSkipActive(false);
    EXPECT_FALSE(controller->IsTapToSkipActive());

    engine::Object::Destroy(controller->gameObject());
    // Runs a frame so that the destruction has been carried out before the signal is fired again.
    world.RunFrame();
    bus->Fire<PevSignalTapToSkipActivated>();  // nobody hears it, nothing dangles
}

TEST_F(Vared3AGameplayDataControllerTest, AskingForABoosterIsNotPartOfThisGame) {
    EXPECT_THROW((void)MakeController()->CanUseBooster(), std::logic_error);
}

}  // namespace
}  // namespace pev
