/*
 * Checks that the unclaimed rewards screen merges the rewards of reached but unclaimed steps into
 * one row per item. The fixture caches a five-step document, builds the schedule controller from
 * it and binds that controller in the container. The test sets progress and claims on the shared
 * model, injects the screen object and reads the rows back from the list's children. Model changes
 * have to come before the injection, because the rows are read straight after it with no frame run
 * in between.
 */
#include "live_events/win_streak/screens/win_streak_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"

namespace pev {
namespace {

using test::Anchor;

class WinStreakUnclaimedScreenTest : public test::WinStreakDocumentFixture {
  protected:
    void SetUp() override {
        runtime->AttachTo(app.Loop());
        // Five steps; the fourth also pays lives, so the summed rewards hold two items.
        WinStreakData document =
            test::MakeData(test::TwoWindows(), {{1}, {2}, {3}, {4}, {5, true}});
        // Index 3 is the fourth step. The reward has to be added before the document is turned
        // into text for the cache, or the schedule would never see it.
        document.WinStreakStepDataList[3].ConsumableDataRewards.Add(
            ConsumableData{ConsumableItem(ConsumableNames::Energy, 2, -1)});
        WriteCache(test::DocumentText(1, document));
        initializer = StartInitializer();
        clock->now = Anchor().AddHours(1);
        schedule = std::make_shared<WinStreakDataController>(initializer, model, clock);
        container->Bind<WinStreakDataController>().FromInstance(schedule);
    }
    // Ends the runtime while the fixture's other members still exist.
    void TearDown() override { runtime.reset(); }

    std::shared_ptr<WinStreakInitializer> initializer;
    std::shared_ptr<WinStreakDataModel> model = std::make_shared<WinStreakDataModel>();
    std::shared_ptr<test::FakeWinStreakClock> clock = std::make_shared<test::FakeWinStreakClock>();
    std::shared_ptr<WinStreakDataController> schedule;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

TEST_F(WinStreakUnclaimedScreenTest, TheScreenListsEveryItemOfTheUnclaimedStepsSummed) {
    // Progress 4 leaves the fifth step out, and the claims at indexes 0 and 2 remove steps 1 and
    // 3. Steps 2 and 4 remain.
    model->SetProgress(4);  // steps 1 to 4 reached
    model->SetRewardClaimed(0, true);
    model->SetRewardClaimed(2, true);

    auto* list = engine::GameObject::Create("List");
    // The template stays outside the list, so it is not counted among the children, and it is
    // inactive, so the rows made from it must be switched on by the screen.
    auto* entryObject = engine::GameObject::Create("Entry");
    entryObject->SetActive(false);
    auto* entryTemplate = entryObject->AddComponent<WinStreakUnclaimedScreenReward>();
    auto* screenObject = engine::GameObject::Create("Screen");
    // The callback fills in the references that a scene would otherwise supply, before the
    // injection needs them.
    screenObject->AddComponent<WinScreenUnclaimedRewardScreenUI>(
        [&](WinScreenUnclaimedRewardScreenUI& s) {
            s._rewardTemplate = engine::Ref<WinStreakUnclaimedScreenReward>(entryTemplate);
            s._rewardsParentTransform = engine::Ref<engine::Transform>(list->transform());
        });
    // The injection hands the screen the bound schedule, and the rows must be there when this call
    // returns.
    container->InjectGameObject(*screenObject);

    std::vector<std::string> shown;
    for (std::size_t i = 0; i < list->transform()->childCount(); ++i) {
        auto* entry = list->transform()
                          ->GetChild(i)
                          ->gameObject()
                          ->GetComponent<WinStreakUnclaimedScreenReward>();
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->Reward().has_value());
        EXPECT_TRUE(entry->gameObject()->activeSelf());
        shown.push_back(entry->Reward()->Name() + " " + std::to_string(entry->Reward()->Amount()));
    }
    // Steps 2 and 4 pay 20 and 40 coins, and step 4 two lives.
    EXPECT_EQ(shown, (std::vector<std::string>{"VirtualCurrency 60", "Energy 2"}));
}

}  // namespace
}  // namespace pev
