// The shipped daily reward: its table, its popup's calendar, claim button, track and chest.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/graphic.h"
#include "reward_features/daily_reward/model/daily_reward_data.h"
#include "reward_features/daily_reward/popup/daily_reward_popover.h"
#include "reward_features/daily_reward/popup/daily_reward_popup.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

// Sums the coins across a list of reward sets. A set with no such item adds nothing, so a list of
// boosters alone gives 0; the first chest's list gives 150.
std::int64_t CoinsIn(const std::vector<ConsumableData>& sets) {
    std::int64_t coins = 0;
    for (const auto& set : sets)
        if (auto item = set.Item("VirtualCurrency")) coins += item->Amount();
    return coins;
}

TEST(DailyRewardShipped, TheTablePaysSevenDaysAndFiveChests) {
    // The loaded document is dumped back to text because Deserialize is handed a string. Both
    // results are asserted before use, so a missing or malformed table ends the test with a
    // message.
    const auto text = engine::Resources::LoadJson("DailyReward");
    ASSERT_TRUE(text.has_value());
    auto read = json::Deserialize<DailyRewardData>(text->dump());
    ASSERT_TRUE(read) << read.Error();
    const DailyRewardData& table = read.Value();
    // Asserted rather than expected, because the loop below indexes days 0 to 6 without a bounds
    // check.
    ASSERT_EQ(table.NormalDailyRewardConsumableDatas.size(), 7u);
    // Indexed from zero: d = 0 is day 1 with 20 coins, d = 6 is day 7 with 100.
    const std::int64_t coins[] = {20, 30, 40, 50, 60, 80, 100};
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d + 1);
        const auto& sets = table.NormalDailyRewardConsumableDatas[static_cast<std::size_t>(d)]
                               .ConsumableDataReward;
        // Looks at the first set alone, so the order of the sets matters: on day 7 the coins have
        // to come before the boosters.
        EXPECT_EQ(sets.front().Item("VirtualCurrency")->Amount(), coins[d]);
        EXPECT_EQ(sets.size(), d == 6 ? 2u : 1u) << "day 7 adds a set of boosters";
    }
    std::vector<int> levels;
    for (const auto& chest : table.BigDailyRewardConsumableDatas)
        levels.push_back(chest.BigDailyRewardLevel);
    // One comparison covers count, order and values, so an added, dropped or reordered chest fails
    // here. The chest for level 3 is the front one examined next.
    EXPECT_EQ(levels, (std::vector<int>{3, 7, 14, 21, 30}));
    const auto& first = table.BigDailyRewardConsumableDatas.front().ConsumableDataReward;
    EXPECT_EQ(CoinsIn(first), 150);
    EXPECT_EQ(first.front().ConsumableItems.size(), 2u) << "150 coins and a booster";
}

TEST(DailyRewardShipped, ThePopupHoldsSevenCellsAndTheClaimButton) {
    // The popup and its view are separate assets. The popup is just checked to load; the
    // components are looked up in the view's template.
    auto* popup = engine::AssetLibrary::Instance().Load<Popup>("popups/Popup_DailyReward");
    ASSERT_NE(popup, nullptr);
    auto* view = engine::AssetLibrary::Instance().Load<engine::ObjectTemplate>(
        "popups/views/View_DailyReward");
    ASSERT_NE(view, nullptr);
    auto* calendar = view->root()->GetComponentInChildren<DailyRewardPopupManager>(true);
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->GetRewardGrids().size(), 7u);
    for (const auto& cell : calendar->GetRewardGrids()) {
        EXPECT_FALSE(cell.RewardDataImage.empty());
        EXPECT_TRUE(cell.RewardBackground && cell.RewardTick && cell.RewardDarkBackground);
    }
    // One day index per reward cell, so the two lists have to grow or shrink together.
    EXPECT_EQ(calendar->_dailyRewardDayIndexList.size(), 7u);
    // Found by its exact path under the view's root, so renaming or moving an object along that
    // path fails the test.
    engine::Transform* button =
        view->root()->transform()->Find("Popup_Container/Panel/ClaimButton");
    ASSERT_NE(button, nullptr);
    auto* claim = button->gameObject()->GetComponent<DailyRewardClaimButtonListener>();
    ASSERT_NE(claim, nullptr);
    // Compares pointers: the button has to refer to the calendar inside this very view, not to
    // another instance.
    EXPECT_EQ(claim->_dailyRewardPopupManager.Get(), calendar);
    EXPECT_TRUE(claim->_inOutController && claim->_buttonText);
}

// The number of chests, five, recurs in the slider marks, streak indexes, big reward list,
// popovers and flight prefabs. Adding a chest to the table means extending them all.
TEST(DailyRewardShipped, TheTrackHasAMarkPerChestAndThePaidChestItsScreenAndTemplate) {
    auto* view = engine::AssetLibrary::Instance().Load<engine::ObjectTemplate>(
        "popups/views/View_DailyReward");
    ASSERT_NE(view, nullptr);
    auto* track = view->root()->GetComponentInChildren<DailyRewardBigRewardUIManager>(true);
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->_slider);
    EXPECT_EQ(track->_sliderProperties.size(), 5u);
    EXPECT_EQ(track->_streakIndex.size(), 5u);
    ASSERT_EQ(track->GetDailyBigRewardList().size(), 5u);
    for (const auto& mark : track->_sliderProperties)
        EXPECT_TRUE(mark.Tick && mark.GreenBackground && mark.BlueBackground && mark.StreakIndexGO);
    std::vector<int> popovers;
    for (auto* popover : view->root()->GetComponentsInChildren<DailyRewardPopover>(true)) {
        EXPECT_TRUE(popover->chestButtons && popover->dailyRewardChestPopover &&
                    popover->popoverLeftTransform && popover->popoverRightTransform);
        popovers.push_back(popover->_index);
    }
    // Gathered in the order the search returns them, so a gap, a repeated index or a swapped pair
    // such as 1, 0 fails.
    EXPECT_EQ(popovers, (std::vector<int>{0, 1, 2, 3, 4}));

    auto* claim = view->root()->GetComponentInChildren<DailyRewardClaimButtonListener>(true);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->_dailyRewardBigRewardUIManager.Get(), track);
    // Reached through the claim button's own reference, which tests that link as well as the chest
    // controller behind it.
    auto* chest = claim->_dailyRewardBigRewardClaimController.Get();
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->gameObject()->activeSelf()) << "inactive until a chest is paid";
    ASSERT_TRUE(chest->_chestScreenReferenceHolder && chest->_chestEndPosition);
    EXPECT_FALSE(chest->_chestScreenReferenceHolder->gameObject()->activeSelf());
    EXPECT_GE(chest->_chestScreenReferenceHolder->gridInoutPlaces.size(), 2u);
    auto* flight = chest->_chestInOutControllerReferences.Get();
    ASSERT_NE(flight, nullptr);
    ASSERT_EQ(flight->chestObjectPrefabs.size(), 5u) << "one chest per mark";
    for (const auto& made : flight->chestObjectPrefabs) {
        ASSERT_TRUE(made);
        // Looked up on the prefab's root itself, so the component does not count if it sits on a
        // child.
        EXPECT_NE(made->root()->GetComponent<ChestAnimationEventTriggering>(), nullptr);
        // The tap that opens it belongs to the background beneath.
        for (auto* graphic : made->root()->GetComponentsInChildren<engine::Graphic>(true))
            EXPECT_FALSE(graphic->raycastTarget()) << graphic->gameObject()->name();
    }
    // A curve needs two keys to change value; with a single key it would stay constant.
    EXPECT_GE(flight->_chestAnimationCurve.length(), 2);
}

}  // namespace
}  // namespace pev
