#include "tutorial/tutorial_step_gift_consumables.h"

#include <gtest/gtest.h>

#include "foundation/player_data/consumable_item.h"
#include "platform/engine/preferences.h"
#include "support/log_capture.h"

namespace pev {
namespace {

class GiftStepTest : public ::testing::Test {
  protected:
    GiftStepTest() {
        step.uniqueStepKey = "BoosterGiftTest";
        step.giftNames = {"GPBooster1", "GPBooster2"};
        step.giftAmounts = {2, 1};
        step.OnLoaded();
        engine::Preferences::DeleteKey(std::string(TutorialStepGiftConsumables::kKeyPrefix) +
                                       step.uniqueStepKey);
        player.ConsumableData().ConsumableItems.push_back(
            std::make_shared<ConsumableItem>("GPBooster1", 1));
    }
    ~GiftStepTest() override {
        engine::Preferences::DeleteKey(std::string(TutorialStepGiftConsumables::kKeyPrefix) +
                                       step.uniqueStepKey);
    }
    std::int64_t Amount(const char* name) {
        auto item = player.ConsumableData()[name];
        return item ? item->Amount() : -1;
    }

    test::LogCapture log;
    TutorialStepGiftConsumables step;
    PlayerData player;
};

TEST_F(GiftStepTest, GivesOncePerKeyAndShowsWhatItGave) {
    EXPECT_TRUE(step.Run(player));
    EXPECT_EQ(Amount("GPBooster1"), 3);
    EXPECT_EQ(Amount("GPBooster2"), 1);
    EXPECT_FALSE(step.Run(player)) << "the key is remembered";
    EXPECT_EQ(Amount("GPBooster1"), 3);
    ASSERT_EQ(step.GiftToShow().ConsumableItems.size(), 2u);
    EXPECT_EQ(step.GiftToShow()["GPBooster1"]->Amount(), 2);
}

TEST_F(GiftStepTest, ARefusedGiftLeavesTheKeyFreeForALaterRun) {
    step.giftAmounts = {-5, 1};  // would take the stock below zero
    step.OnLoaded();
    EXPECT_FALSE(step.Run(player));
    EXPECT_FALSE(step.AlreadyGiven());
    EXPECT_EQ(Amount("GPBooster1"), 1);
    EXPECT_TRUE(log.Contains("BoosterGiftTest"));
}

}  // namespace
}  // namespace pev
