/*
 * Tests an input component with two separate outputs: a first-input event backed by a flag that
 * stays set, and a debug click that is polled from the engine's pointer each frame. The click
 * passes through two gates, the user's test status from the core data model and a toggle on the
 * component.
 */
#include "gameplay/loop/game_input_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/models/core_data_model.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

TEST(GameInputManagerTest, FirstInputIsRaisedOnEveryCallAndNeverGoesBack) {
    test::EngineWorld world;
    auto* manager = engine::GameObject::Create("Input")->AddComponent<GameInputManager>();
    int raised = 0;
    auto sub = manager->OnFirstInput().Subscribe([&] { ++raised; });
    EXPECT_FALSE(manager->IsFirstInputReceived());
    EXPECT_TRUE(manager->CanAcceptInput());
    manager->OnFirstInputReceived();
    manager->OnFirstInputReceived();
    // Reads the flag through the interface, the view other code can be given in place of the whole
    // manager.
    EXPECT_TRUE(static_cast<IFirstInputReceivedGetter*>(manager)->IsFirstInputReceived());
    EXPECT_EQ(raised, 2);
}

TEST(GameInputManagerTest, TheDebugClickNeedsATestUserTheToggleAndAPress) {
    struct Case {
        bool testUser;
        bool toggle;
        int clicks;
    };
    // One case has both conditions and the other two drop one each, so neither gate can stand in
    // for the other.
    for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        // A new world for each case keeps the injected pointer press of one case out of the next.
        test::EngineWorld world;
        auto core = std::make_shared<CoreDataModel>();
        core->SetIsTestUser(c.testUser);
        auto* manager = engine::GameObject::Create("Input")->AddComponent<GameInputManager>();
        manager->Construct(core);
        manager->OnToggleRightClicker(c.toggle);
        int clicks = 0;
        auto sub = manager->OnDebugClick().Subscribe([&] { ++clicks; });
        world.RunFrame();
        // Without a press the click stays silent, even with both gates open.
        EXPECT_EQ(clicks, 0);
        engine::Input::InjectPointerDown({10, 10});
        world.RunFrames(3);  // only the frame the button went down
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
}  // namespace pev
