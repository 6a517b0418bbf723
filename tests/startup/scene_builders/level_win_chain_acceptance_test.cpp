// The shipped first level won in the composed level scene with the shipped default loop
// template: the whole win chain runs and the player's progress shows the win.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "./level_scene_fixture.h"
#include "ads_analytics/attribution_analytics_event.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "levelend/results/level_result_data_model.h"
#include "platform/engine/preferences.h"
#include "ticks/win/win_screen_ticks.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

class LevelWinChainAcceptanceTest : public test::LevelSceneFixture {
  protected:
    std::int64_t Owned(const char* name) {
        auto item = Project().Resolve<PlayerData>()->ConsumableData().Item(name);
        return item ? item->Amount() : 0;
    }
    bool WinScreenOnTop() {
        auto popups = Scene().Resolve<PopupManager>();
        return popups->ActivePopup() != nullptr &&
               popups->ActivePopup() == popups->GetPopupWithGiveName(win_popups::kGameWin);
    }
};

TEST_F(LevelWinChainAcceptanceTest, WinningTheFirstLevelEndsOnTheWinScreenWithTheWinSaved) {
    UseShippedLevel(1);
    auto core = Project().Resolve<CoreDataModel>();
    ASSERT_EQ(core->CurrentLevel(), 1);
    const auto stars = Owned(ConsumableNames::MetaCurrency);
    const auto points = Owned(ConsumableNames::CollectablePoint1);
    LoadUntilPlay();

    TapGoalItemsUntilWin();
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Win; }, 600));
    ASSERT_TRUE(world->RunUntil([&] { return WinScreenOnTop(); }, 1200))
        << ::testing::PrintToString(log.Messages());

    EXPECT_EQ(core->CurrentLevel(), 2);
    const auto& results = Project().Resolve<LevelResultDataModel>()->LevelResults();
    EXPECT_NE(std::find(results.begin(), results.end(), LevelResult::Win), results.end());
    const int earned = Record()->LevelStar;
    EXPECT_GE(earned, 1);
    EXPECT_LE(earned, 3);
    EXPECT_EQ(Owned(ConsumableNames::MetaCurrency), stars + 1);
    EXPECT_EQ(Owned(ConsumableNames::CollectablePoint1), points + earned);
    EXPECT_EQ(engine::Preferences::GetInt("Zoduru_Int", 0), 1);
    EXPECT_EQ(Logged(TickLogGameWin::kLog), 1);
    // The tap-to-skip and pre-win screens are gone; only the win screen is left.
    EXPECT_EQ(Scene().Resolve<PopupManager>()->PopupStack().size(), 1u);
    // Level 1 has no level token; the level-count token went out once.
    auto attribution = std::dynamic_pointer_cast<AttributionAnalyticsEvent>(
        Project().ResolveId<IAttributionAnalyticsEvent>(
            IAttributionAnalyticsEvent::kAttributionId));
    ASSERT_NE(attribution, nullptr);
    EXPECT_EQ(attribution->SentTokens(),
              std::vector<std::string>{attribution->TokenCollection().LevelCount});
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
