// The shipped hard-level lists in the composed game: the project's variants answer every
// level-end opener, also inside the level scene, and the QA dump carries the crown lines.

#include <gtest/gtest.h>

#include <string>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/logging/qa_logger.h"
#include "foundation/models/core_data_model.h"
#include "levelend/hard_levels/hard_level_variants.h"
#include "ticks/lose/i_hard_level_variants.h"
#include "ticks/start/i_hard_level_pre_play_ads_variant.h"

namespace pev {
namespace {

class HardLevelComposedTest : public test::LevelSceneFixture {};

TEST_F(HardLevelComposedTest, TheShippedListsNameTheEditionsInTheProjectAndTheLevelScene) {
    const auto levels = Project().Resolve<HardLevelsBaseSO>();
    EXPECT_TRUE(levels->IsLevelHard(10));
    EXPECT_TRUE(levels->IsLevelSuperHard(25));
    EXPECT_FALSE(levels->IsLevelHard(15));

    auto core = Project().Resolve<CoreDataModel>();
    core->SetCurrentLevel(10);
    UseShippedLevel(10);
    Load();
    // The level scene asks the project's variant, not a local stand-in.
    const auto prePlay = Scene().Resolve<IHardLevelPrePlayAdsVariant>();
    EXPECT_EQ(prePlay.get(), Project().Resolve<IHardLevelPrePlayAdsVariant>().get());
    EXPECT_EQ(prePlay->SetLevelString(), "Bar_PrePlayADS_Hard");
    EXPECT_EQ(Scene().Resolve<IHardLevelPlayOnOutOfSpaceVariant>()->SetLevelString(),
              "Bar_PlayOn_OutOfMove_Hard");
    EXPECT_EQ(Scene().Resolve<IHardLevelRetryVariant>()->SetLevelString(), "Popup_RetryLevel_Hard");
    core->SetCurrentLevel(25);
    EXPECT_EQ(Scene().Resolve<IHardLevelRetryVariant>()->SetLevelString(),
              "Popup_RetryLevel_SuperHard");
    core->SetCurrentLevel(11);
    EXPECT_EQ(Scene().Resolve<HardLevelPlayVariant>()->SetLevelString(), "Popup_LevelPlay");
}

TEST_F(HardLevelComposedTest, TheQaDumpOfTheGameEndsWithTheCrownLines) {
    const std::string dump = Project().Resolve<QALogger>()->GetPlayerDataLog("");
    EXPECT_NE(dump.find("Notification: "), std::string::npos);
    EXPECT_NE(dump.find("\nCrown stage: 0\nCrown stage at Level Start: 0\n"), std::string::npos)
        << dump;
}

}  // namespace
}  // namespace pev
