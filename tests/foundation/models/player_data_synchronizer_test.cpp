/*
 * Tests the two ways of bringing a display copy up to date with the saved player data. The full
 * synchronisation copies the amounts and raises the model's event once, while the one for lives
 * copies only the Energy amount and its time stamp and stays silent.
 */
#include "foundation/models/player_data_synchronizer.h"

#include <memory>

#include <gtest/gtest.h>

namespace pev {
namespace {

// Fills the item vector directly, so no list event is involved, and gives Energy a cap of 5.
PlayerData Balances(std::int64_t coins, std::int64_t lives, std::int64_t stamp) {
    PlayerData data;
    data.ConsumableData().ConsumableItems.push_back(
        std::make_shared<ConsumableItem>("VirtualCurrency", coins));
    auto energy = std::make_shared<ConsumableItem>("Energy", lives, 5);
    energy->SetLastConsumeTime(stamp);
    data.ConsumableData().ConsumableItems.push_back(energy);
    return data;
}

TEST(PlayerDataSynchronizerTest, SynchronizeBringsTheDisplayCopyToThePersistedValues) {
    PlayerData persisted = Balances(250, 3, 100);
    PlayerData display = Balances(0, 5, 0);
    int raised = 0;
    auto sub = display.OnChanged([&](PlayerData&, const PlayerData&) { ++raised; });
    PlayerDataSynchronizer().Synchronize(display, persisted);
    // Two amounts changed, but listeners hear of them in one event.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(display.ConsumableData().Item("VirtualCurrency")->Amount(), 250);
    EXPECT_EQ(display.ConsumableData().Item("Energy")->Amount(), 3);
}

TEST(PlayerDataSynchronizerTest, LivesAreCopiedWithTheirStampAndNoEvent) {
    PlayerData persisted = Balances(250, 2, 1700000000);
    PlayerData display = Balances(10, 5, 0);
    int events = 0;
    // Listens at all three levels, model, list and item, because a change could be announced at
    // any one of them.
    auto a = display.OnChanged([&](PlayerData&, const PlayerData&) { ++events; });
    auto b = display.ConsumableData().OnChanged(
        [&](ConsumableData&, const ConsumableData&) { ++events; });
    auto c = display.ConsumableData().Item("Energy")->OnChanged(
        [&](ConsumableItem&, const ConsumableItem&) { ++events; });

    auto task = PlayerDataSynchronizer().SynchronizeLifeAsTask(display, persisted);

    // The task is already complete when the call returns, so the values can be checked without
    // waiting.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(display.ConsumableData().Item("Energy")->Amount(), 2);
    EXPECT_EQ(display.ConsumableData().Item("Energy")->LastConsumeTime(), 1700000000);
    // The saved model has 250 coins; staying at 10 shows that only lives were copied.
    EXPECT_EQ(display.ConsumableData().Item("VirtualCurrency")->Amount(), 10);

    // A display copy without an Energy entry is left as it is: none is added, and the task still
    // completes.
    PlayerData noLives;
    EXPECT_TRUE(PlayerDataSynchronizer().SynchronizeLifeAsTask(noLives, persisted).IsCompleted());
    EXPECT_TRUE(noLives.ConsumableData().ConsumableItems.empty());
}

}  // namespace
}  // namespace pev
