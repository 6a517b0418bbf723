// The shipped daily reward: its table and its popup's calendar and claim button.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "reward_features/daily_reward/model/daily_reward_data.h"
#include "reward_features/daily_reward/popup/daily_reward_popup.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

// Adds up the coins over all the sets of a reward, whichever set they sit in. A set without the
// currency item adds nothing, so a reward of boosters alone comes to 0.
std::int64_t CoinsIn(const std::vector<ConsumableData>& sets) {
    std::int64_t coins = 0;
    for (const auto& set : sets)
        if (auto item = set.Item("VirtualCurrency")) coins += item->Amount();
    return coins;
}

TEST(DailyRewardShipped, TheTablePaysSevenDaysAndFiveChests) {
    // The loaded JSON is dumped back to text because the typed reader is given a string here.
    const auto text = engine::Resources::LoadJson("DailyReward");
    ASSERT_TRUE(text.has_value());
    auto read = json::Deserialize<DailyRewardData>(text->dump());
    ASSERT_TRUE(read) << read.Error();
    const DailyRewardData& table = read.Value();
    // The count is asserted, not just expected, since the loop below indexes seven entries without
    // a bounds check.
    ASSERT_EQ(table.NormalDailyRewardConsumableDatas.size(), 7u);
    const std::int64_t coins[] = {20, 30, 40, 50, 60, 80, 100};
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d + 1);
        const auto& sets = table.NormalDailyRewardConsumableDatas[static_cast<std::size_t>(d)]
                               .ConsumableDataReward;
        // Only the day's first set is read, so the coins have to stay in that one. At d = 6 it
        // must hold 100 coins, with the boosters in a second set.
        EXPECT_EQ(sets.front().Item("VirtualCurrency")->Amount(), coins[d]);
        EXPECT_EQ(sets.size(), d == 6 ? 2u : 1u) << "day 7 adds a set of boosters";
    }
    std::vector<int> levels;
    for (const auto& chest : table.BigDailyRewardConsumableDatas)
        levels.push_back(chest.BigDailyRewardLevel);
    // Comparing whole vectors checks the number of chests, their levels and their ascending order
    // in one go.
    EXPECT_EQ(levels, (std::vector<int>{3, 7, 14, 21, 30}));
    const auto& first = table.BigDailyRewardConsumableDatas.front().ConsumableDataReward;
    EXPECT_EQ(CoinsIn(first), 150);
    EXPECT_EQ(first.front().ConsumableItems.size(), 2u) << "150 coins and a booster";
}

TEST(DailyRewardShipped, ThePopupHoldsSevenCellsAndTheClaimButton) {
    // The popup is only checked for being loadable; the calendar and the button are looked up in
    // the view, a separate asset.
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
    EXPECT_EQ(calendar->_dailyRewardDayIndexList.size(), 7u);
    // The path starts below the view's root, so renaming or moving an object along it fails the
    // test.
    engine::Transform* button =
        view->root()->transform()->Find("Popup_Container/Panel/ClaimButton");
    ASSERT_NE(button, nullptr);
    auto* claim = button->gameObject()->GetComponent<DailyRewardClaimButtonListener>();
    ASSERT_NE(claim, nullptr);
    // Compares identity: the button must point at the very calendar found in this view, not merely
    // at one of the same type.
    EXPECT_EQ(claim->_dailyRewardPopupManager.Get(), calendar);
    EXPECT_TRUE(claim->_inOutController && claim->_buttonText);
}

}  // namespace
}  // namespace pev
