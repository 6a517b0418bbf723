// A steady board frame allocates nothing: the pile at rest, the finger held over an item and
// nothing spawning.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board_scene.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/loop/game_state_manager.h"
#include "platform/di/signal_bus.h"
#include "support/allocation_counter.h"
#include "support/board_tap_driver.h"

PEV_COUNT_HEAP_ALLOCATIONS()

namespace pev {
namespace {

class BoardFrameTest : public ::testing::Test, protected test::BoardScene {};

TEST_F(BoardFrameTest, ASteadyFrameWithTheFingerHeldAllocatesNothing) {
    auto* state = engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
    auto* input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
    input->layerMask = GameplayLayers::ItemMask();
    input->Constructor(std::make_shared<di::SignalBus>(),
                       std::shared_ptr<GameStateManager>(std::shared_ptr<void>{}, state),
                       std::shared_ptr<CameraHolder>(std::shared_ptr<void>{}, holder), {});
    std::vector<test::LoggingItem*> items;
    for (int i = 0; i < 20; ++i) {
        items.push_back(Item("Item", {-4.0f + 2.0f * (i % 5), 0.5f, -3.0f + 2.0f * (i / 5)}));
        items.back()->log = nullptr;
    }
    Settle();
    state->SetGameState(GameState::Play);

    // Held over the first item for longer than the test runs.
    test::BoardTapDriver tap(*camera);
    test::BoardTapDriver::TapScreen(tap.ScreenPointOf(items[0]->transform()->position()), 400);
    world.RunFrames(60);
    ASSERT_EQ(input->CurrentTouchItem(), items[0]);

    EXPECT_EQ(test::AllocationsDuring([&] { world.RunFrames(120); }), 0);
    EXPECT_EQ(input->CurrentTouchItem(), items[0]);
}

}  // namespace
}  // namespace pev
