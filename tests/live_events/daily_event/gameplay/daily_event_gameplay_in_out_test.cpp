/*
 * Steps an engine world by hand to check how a gameplay pop-up behaves and how the match-3
 * controller books progress. One test sets up the animated component directly and lets frames
 * drive it until its object is gone. The other goes through InstantiateEventInOut on a managed rig
 * and reads the outcome from the return value and the rig's temporary progress.
 */
#include "live_events/daily_event/gameplay/daily_event_gameplay_in_out.h"

#include <gtest/gtest.h>

#include <memory>

#include "live_events/daily_event/daily_event_test_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

class DailyEventGameplayInOutTest : public ::testing::Test {
  protected:
    test::EngineWorld world{0.05};
};

TEST_F(DailyEventGameplayInOutTest, ThePopUpRisesFadesAndGoesAway) {
    DailyEventInOutParameters parameters;
    parameters.gameInOutDuration = 0.5f;
    parameters.gameInOutOffSetY = 2.0f;
    parameters.gameInOutFadeValue = 0.25f;
    auto* object = engine::GameObject::Create("PopUp");
    object->transform()->SetPosition({1.0f, 1.0f, 4.0f});
    auto* picture = object->AddComponent<engine::SpriteRenderer>();
    auto* popUp = object->AddComponent<DailyEventGameplayInOut>();
    popUp->spriteRenderer = engine::Ref<engine::SpriteRenderer>(picture);
    popUp->dailyEventInOutParameters = engine::Ref<DailyEventInOutParameters>(&parameters);
    // Watches the object without owning it: the Ref tests false once the object is destroyed, so
    // the last check needs no raw pointer.
    engine::Ref<engine::GameObject> alive(object);
    // Halfway through the 0.5 s animation. The checks compare only with the starting height and
    // alpha, so they hold whatever the easing; the next 0.5 s brings the total to 0.75 s, past the
    // end.
    world.RunSeconds(0.25);
    ASSERT_TRUE(alive);
    EXPECT_GT(object->transform()->position().y, 1.0f);
    EXPECT_LT(picture->color().a, 1.0f);
    world.RunSeconds(0.5);
    EXPECT_FALSE(alive) << "gone once the animation completes";
}

TEST_F(DailyEventGameplayInOutTest, TheSceneCreditsOnlyTheCurrentKindAndShowsNothingOtherwise) {
    test::DailyEventRig rig;
    rig.clock->now = test::DayD(0.5);  // "redColor"
    rig.Manage();
    auto* controller =
        engine::GameObject::Create("Gameplay")->AddComponent<DailyEventMatch3GameplayController>();
    controller->Construct(nullptr, std::shared_ptr<IDailyEventManager>(rig.manager),
                          rig.kinds.catalogue);
    // Both refused calls come before the accepted one, so the 3 booked later can only be from the
    // red call.
    EXPECT_FALSE(controller->InstantiateEventInOut(rig.kinds.blue.get(), 0, 0, 3));
    EXPECT_FALSE(controller->InstantiateEventInOut(nullptr, 0, 0, 3));
    EXPECT_EQ(rig.controller->TempProgress(), 0);
    EXPECT_TRUE(controller->InstantiateEventInOut(rig.kinds.red.get(), 0, 0, 3))
        << "counted; this kind has no pop-up to show";
    EXPECT_EQ(rig.controller->TempProgress(), 3);
    EXPECT_EQ(controller->transform()->childCount(), 0u);
}

}  // namespace
}  // namespace pev
