/*
 * Checks which board items a rocket volley picks and when its rockets launch and hit. Tests fill
 * the board with fake items by kind, build the container and start volleys directly, through the
 * pre-level controller or by tapping a crown item. They then step the world and compare the launch
 * times kept by LaunchProbe with the hit times kept by each item. Picking marks its targets at
 * once, which is what keeps two volleys started together from sharing one.
 */
#include "boosters/rocket/rocket_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "boosters/power_up_fixture.h"
#include "boosters/pre_level/menu_play_installers.h"
#include "boosters/pre_level/menu_play_power_up_controllers.h"
#include "boosters/rocket/rocket_item.h"
#include "foundation/async/task_extensions.h"
#include "platform/engine/game_object.h"

namespace pev {
namespace {

using poweruptest::FakeItem;
using poweruptest::LaunchProbe;
using poweruptest::PowerUpFixture;

class RocketControllerTest : public ::testing::Test, public PowerUpFixture {
  protected:
    // Builds the container, so a test that needs further bindings has to add them before that and
    // cannot use this helper.
    std::shared_ptr<RocketController> Rockets() {
        InstallRockets();
        container->Build();
        return container->Resolve<RocketController>();
    }
};

// One board and one request: the sizes of two ordinary kinds, the number of goal items, and how
// many targets to ask for.
struct TargetCase {
    const char* name;
    int extraKind0;
    int extraKind1;
    int goalItems;
    int createCount;
    // Items of extra kind 0 then kind 1 expected as targets (by index in `items`).
    std::vector<int> expected;
};

class RocketTargetRule : public RocketControllerTest,
                         public ::testing::WithParamInterface<TargetCase> {};

TEST_P(RocketTargetRule, TakesTheFirstItemsOfOneNonGoalKindWithEnough) {
    const TargetCase& c = GetParam();
    AddKind(0, c.extraKind0);
    AddKind(1, c.extraKind1);
    AddKind(7, c.goalItems, /*goal=*/true);
    auto rockets = Rockets();
    auto picked = rockets->GetRandomItems(c.createCount);
    // Turns the picked pointers into indexes in items. No result and an empty result both end up
    // as an empty list, so the cases do not tell them apart.
    std::vector<int> got;
    if (picked) {
        for (IGameplayItem* item : *picked) {
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i].get() == item) got.push_back(static_cast<int>(i));
            }
        }
    }
    EXPECT_EQ(got, c.expected);
}

// In OnlyTheKindWithEnough, kind 0 holds items 0 and 1 and kind 1 holds items 2 to 5. A request
// for 3 skips the first kind and takes 2, 3 and 4. Kinds are never mixed to reach the count, and
// nine goal items do not help a kind that is one short.
INSTANTIATE_TEST_SUITE_P(Board, RocketTargetRule,
                         ::testing::Values(TargetCase{"ExactlyEnough", 3, 0, 0, 3, {0, 1, 2}},
                                           TargetCase{"OneShort", 2, 0, 0, 3, {}},
                                           TargetCase{
                                               "OnlyTheKindWithEnough", 2, 4, 0, 3, {2, 3, 4}},
                                           TargetCase{"GoalItemsNeverTaken", 2, 0, 9, 3, {}},
                                           TargetCase{"EmptyBoard", 0, 0, 0, 3, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RocketControllerTest, VolleyLaunchesOnItsWaitsAndHitsOneFlightAfterEachLaunch) {
    AddKind(0, 3);
    auto rockets = Rockets();
    const float start = engine::Time::time();
    auto volley = rockets->CreateRockets(3, {0, 0, 0}, 100);
    // All targets are marked before the first rocket flies.
    for (const auto& item : items) EXPECT_EQ(item->prepared, 1);
    float completedAt = -1.0f;
    ASSERT_TRUE(world.RunUntil([&] {
        // Keeps only the first moment the task is seen completed; the check against 0 stops later
        // frames from overwriting it.
        if (completedAt < 0 && volley.IsCompleted()) completedAt = engine::Time::time();
        return HitItems().size() == 3;
    }));
    ASSERT_EQ(LaunchProbe::Times().size(), 3u);
    const float frame = static_cast<float>(kDelta) * 0.5f;
    for (int i = 0; i < 3; ++i) {
        // With a wait of 100 ms the launches are due at 0, 0.1 and 0.2 s, each within half a
        // frame.
        EXPECT_NEAR(LaunchProbe::Times()[i] - start, 0.1f * i, frame) << "launch " << i;
        ASSERT_EQ(items[i]->hitAt.size(), 1u);
        // A tween takes its first step in the frame it was made, so it may land a frame early.
        EXPECT_NEAR(items[i]->hitAt[0] - LaunchProbe::Times()[i], kFlight, kDelta * 1.01)
            << "hit " << i;
    }
    // Three waits of 100 ms make 0.3 s, so the task also waits once after the last launch.
    EXPECT_NEAR(completedAt - start, 0.3f, frame);
}

// Here hits is the total over both volleys: a kind of 3 feeds one volley, a kind of 6 feeds two.
struct VolleyCase {
    const char* name;
    int kindSize;
    size_t hits;
};

class TwoVolleys : public RocketControllerTest, public ::testing::WithParamInterface<VolleyCase> {};

// The pre-level rocket: two volleys of 3 started in one frame.
TEST_P(TwoVolleys, InterleaveAndNeverShareATarget) {
    AddKind(0, GetParam().kindSize);
    // Done by hand instead of through Rockets(), because the menu installer must add its bindings
    // before Build.
    InstallRockets();
    auto* go = engine::GameObject::Create("MenuPlayRocketControllerInstaller");
    go->AddComponent<MenuPlayRocketControllerInstaller>()->InstallBindings(*container);
    container->Build();
    container->Resolve<MenuPlayRocketController>()->CreateRockets();
    ASSERT_TRUE(world.RunUntil([&] { return HitItems().size() == GetParam().hits; }, 400));
    // Runs on after the expected hits, so that a surplus rocket or a second hit on one item would
    // be caught.
    world.RunSeconds(1.5);
    std::set<FakeItem*> distinct;
    for (FakeItem* item : HitItems()) {
        EXPECT_EQ(item->hitAt.size(), 1u);
        distinct.insert(item);
    }
    EXPECT_EQ(distinct.size(), GetParam().hits);
    // Registry order: the first volley takes items 0..2, the second the next three.
    for (size_t i = 0; i < GetParam().hits; ++i) EXPECT_FALSE(items[i]->hitAt.empty()) << i;
    ASSERT_EQ(LaunchProbe::Times().size(), GetParam().hits);
    // The pair checks read launch times up to index 5, which exist only when both volleys flew.
    if (GetParam().hits == 6) {
        // A then B at each step: launches come in pairs at 0, 100 and 200 ms.
        for (int step = 0; step < 3; ++step) {
            // Launches 0 and 1 share a time, then 2 and 3, then 4 and 5. Likewise item 0 is hit
            // together with item 3, 1 with 4, and 2 with 5.
            EXPECT_FLOAT_EQ(LaunchProbe::Times()[2 * step], LaunchProbe::Times()[2 * step + 1]);
            EXPECT_FLOAT_EQ(items[step]->hitAt[0], items[3 + step]->hitAt[0]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TwoVolleys,
                         ::testing::Values(VolleyCase{"KindOfThreeFeedsOnlyTheFirst", 3, 3},
                                           VolleyCase{"KindOfSixFeedsBoth", 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RocketControllerTest, TappedCrownRocketChargesThenFiresThreeAndDisappears) {
    AddKind(0, 3);
    auto rockets = Rockets();
    auto* go = engine::GameObject::Create("CrownRocket");
    go->transform()->SetPosition({2, 1, 0});
    auto* item = container->InstantiateComponent<RocketItem>(*go);
    // Turns false once the object is destroyed, so the test can ask about the rocket without
    // touching the raw pointers again.
    engine::Ref<engine::GameObject> alive(go);
    item->OnSelect();
    // The charge (turn and grow) runs first: nothing has launched during it.
    world.RunSeconds(0.4);
    EXPECT_TRUE(LaunchProbe::Times().empty());
    EXPECT_TRUE(alive);
    ASSERT_TRUE(world.RunUntil([&] { return LaunchProbe::Times().size() == 3; }, 200));
    // The object may outlast the third launch by a frame, so one more is run before it must be
    // gone.
    world.RunFrame();
    EXPECT_FALSE(alive);
    ASSERT_TRUE(world.RunUntil([&] { return HitItems().size() == 3; }, 300));
    // The crown item's pause between rockets is its settings' 300 ms.
    EXPECT_NEAR(LaunchProbe::Times()[1] - LaunchProbe::Times()[0], 0.3f, kDelta * 0.5);
}

}  // namespace
}  // namespace pev
