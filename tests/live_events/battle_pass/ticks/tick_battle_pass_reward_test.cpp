// The win step's keys under the real pass: by the kind of the level just won, only while a
// pass runs and still has keys to earn, and the carrier holding the last win's keys.

#include "live_events/battle_pass/ticks/tick_battle_pass_reward.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "live_events/battle_pass/battle_pass_test_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace pev {
namespace {

using test::UnixOf;

// Hard levels 10, 20 and 45; super-hard 25 and 45.
class TickBattlePassRewardTest : public test::BattlePassFixture {
  protected:
    TickBattlePassRewardTest() {
        runtime->AttachTo(app.Loop());
        hardList->_levelIndex = {10, 20, 45};
        superList->_levelIndex = {25, 45};
        hardLevels->hardLevels = engine::Ref<HardLevelSO>(hardList.get());
        hardLevels->superHardLevels = engine::Ref<HardLevelSO>(superList.get());
        auto levels = di::Container::Create();
        levels->Bind<CoreDataModel>().FromInstance(core);
        levels->Bind<HardLevelsBaseSO>().FromInstance(hardLevels.get()).AsSingle().NonLazy();
        levels->QueueForInject(hardLevels.get());
        levels->Build();
        Create();
    }
    // Wins `level`: the list has raised the current level before the step runs.
    void Win(int level) {
        core->SetCurrentLevel(level + 1);
        auto* tick = engine::GameObject::Create("TickBattlePassReward")
                         ->AddComponent<TickBattlePassReward>();
        tick->Construct(pass, passModel,
                        di::WithId<"GameWinBattlePassReward",
                                   std::shared_ptr<TickBattlePassReward::KeysCarrier>>(keys),
                        std::shared_ptr<HardLevelsBaseSO>(hardLevels.get(), [](auto*) {}), core);
        // All of it in the routine's first step.
        EXPECT_TRUE(tick->StartCoroutine(tick->Tick()).IsDone());
    }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::unique_ptr<HardLevelSO> hardList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelSO> superList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelsBaseSO> hardLevels = std::make_unique<HardLevelsBaseSO>();
    std::shared_ptr<TickBattlePassReward::KeysCarrier> keys =
        std::make_shared<TickBattlePassReward::KeysCarrier>();
};

TEST_F(TickBattlePassRewardTest, AWonLevelAddsTheKeysOfItsKind) {
    struct Case {
        int level;
        std::int32_t keys;
    };
    StartAt(clock->now, 5);
    std::int32_t earned = 5;
    for (const Case& c : {Case{9, 1}, Case{10, 3}, Case{25, 5}, Case{45, 3}, Case{1, 1}}) {
        SCOPED_TRACE(c.level);
        Win(c.level);
        earned += c.keys;
        EXPECT_EQ(passModel->TempKeyCount(), earned);
        EXPECT_EQ(keys->Data, c.keys) << "only this win's keys: the map shows them once";
        EXPECT_EQ(passModel->KeyCount(), 5) << "the shown count is the screen's to catch up";
    }
    // Written through: a fresh read of "bps" has the earned keys.
    EXPECT_EQ(BattlePassDataProvider().Model->TempKeyCount(), earned);
}

TEST_F(TickBattlePassRewardTest, NoKeysWithoutARunningPassWithKeysToEarn) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"never started: passive", [] {}},
        {"ended",
         [this] {
             StartAt(clock->now, 5);
             clock->now = UnixOf(2026, 4, 1, 8);
         }},
        {"every key earned",
         [this] {
             StartAt(clock->now, 0);
             passModel->SetTempKeyCount(pass->MaxKeyCount());
         }},
    };
    // In this order: the first finds the pass as the controller was made.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock->now = UnixOf(2026, 3, 10, 12);
        c.arrange();
        keys->Data = 7;  // a win the map has not shown yet
        const std::int32_t before = passModel->TempKeyCount();
        Win(10);
        EXPECT_EQ(passModel->TempKeyCount(), before);
        EXPECT_EQ(keys->Data, 7);
    }
}

}  // namespace
}  // namespace pev
