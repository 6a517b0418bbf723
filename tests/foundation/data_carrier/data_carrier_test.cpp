/*
 * Shows a carrier as a slot for one value, which a writer fills and a reader takes and resets. The
 * first test pins down what a reset leaves behind for different carried types. The second binds
 * carriers in a project container and passes a value between two sub-containers, where the id and
 * the carried type together select the slot.
 */
#include "foundation/data_carrier/data_carrier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"

namespace pev {
namespace {

TEST(DataCarrierTest, ResetGivesTheEmptyValueOfTheCarriedType) {
    DataCarrier<int> points;
    points.SetData(40);
    points.ResetData();
    EXPECT_EQ(points.Data, 0) << "a map button that finds 0 has nothing to show";

    DataCarrier<bool> flag;
    flag.SetData(true);
    flag.ResetData();
    EXPECT_FALSE(flag.Data);

    // For a pointer the empty value is null, not an empty ConsumableData, so readers must test for
    // it.
    DataCarrier<std::shared_ptr<ConsumableData>> rewards;
    rewards.SetData(std::make_shared<ConsumableData>(
        ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 25)}));
    rewards.ResetData();
    EXPECT_EQ(rewards.Data, nullptr);

    DataCarrier<std::vector<std::string>> powerUps;
    // Data can also be changed in place without SetData, and a reset still empties it.
    powerUps.Data.push_back("Rocket");
    powerUps.ResetData();
    EXPECT_TRUE(powerUps.Data.empty());
}

// The map's battle-pass button and the level's win tick, each injected with the carrier.
struct WinTick {
    // The id is a literal here, while the binding uses a DataCarrierIds constant. Both must hold
    // the same text or the carrier is not found.
    PEV_INJECT(WinTick,
               di::WithId<"GameWinBattlePassReward", std::shared_ptr<DataCarrier<int>>> carrier)
        : carrier_(std::move(carrier).Get()) {}
    void Win(int points) { carrier_->SetData(points); }
    std::shared_ptr<DataCarrier<int>> carrier_;
};
struct BattlePassButton {
    PEV_INJECT(BattlePassButton,
               di::WithId<"GameWinBattlePassReward", std::shared_ptr<DataCarrier<int>>> carrier)
        : carrier_(std::move(carrier).Get()) {}
    int Consume() {
        // The value is copied out before the reset; read afterwards it would be 0.
        const int points = carrier_->Data;
        carrier_->ResetData();
        return points;
    }
    std::shared_ptr<DataCarrier<int>> carrier_;
};

TEST(DataCarrierTest, CarriersAreFoundByIdAndCarriedType) {
    auto project = di::Container::Create();
    // AsCached keeps one carrier per binding. Writer and reader must get the same object, or the
    // points would never arrive.
    project->Bind<DataCarrier<int>>().WithId(DataCarrierIds::GameWinBattlePassRewardId).AsCached();
    project->Bind<DataCarrier<int>>().WithId(DataCarrierIds::GameWinPiggyBankRewardId).AsCached();
    project->Bind<DataCarrier<std::string>>()
        .WithId(DataCarrierIds::GameWinBattlePassRewardId)
        .AsCached();

    // A level scene writes, a later map scene reads: both containers see the project's slot.
    auto level = project->CreateSubContainer();
    // The test keeps no WinTick. The 35 lives on in the project's carrier, which the map's
    // container reaches later.
    level->Instantiate<WinTick>()->Win(35);
    auto map = project->CreateSubContainer();
    auto button = map->Instantiate<BattlePassButton>();
    EXPECT_EQ(button->Consume(), 35);
    EXPECT_EQ(button->Consume(), 0) << "a consumed value is not found twice";

    auto points = project->ResolveId<DataCarrier<int>>(DataCarrierIds::GameWinBattlePassRewardId);
    EXPECT_EQ(points,
              project->ResolveId<DataCarrier<int>>(DataCarrierIds::GameWinBattlePassRewardId));
    // The same type under the other id is a separate carrier, so the two rewards cannot overwrite
    // each other.
    EXPECT_NE(points,
              project->ResolveId<DataCarrier<int>>(DataCarrierIds::GameWinPiggyBankRewardId));
    auto text =
        project->ResolveId<DataCarrier<std::string>>(DataCarrierIds::GameWinBattlePassRewardId);
    points->SetData(7);
    EXPECT_TRUE(text->Data.empty()) << "the same id with another type is a different binding";
    // Asking without an id gives null instead of an error, even though two int carriers are bound.
    EXPECT_EQ(project->TryResolve<DataCarrier<int>>(), nullptr)
        << "carriers are reached by id only";
}

}  // namespace
}  // namespace pev
