// The pre-play bar in the composed level scene with the shipped default loop template: the
// bar of the level's edition opens past the opening level and closes by itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/test_ads.h"
#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "levelend/pre_play/pre_play_bar_ui.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/time.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/gameplay_signals.h"
#include "ticks/start/i_rewarded_ad_pre_play.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

class LevelPrePlayComposedTest : public test::LevelSceneFixture {
  protected:
    void Enter(int levelNumber) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(levelNumber);
        UseShippedLevel(levelNumber);
    }
    std::shared_ptr<PopupManager> Popups() { return Scene().Resolve<PopupManager>(); }
};

// The bar opens on the level start past the opening level, in the level's edition, closes
// by itself (with or without an ad ready, none watched) and only then the level starts.
TEST_F(LevelPrePlayComposedTest, ThePrePlayBarOpensPastTheOpeningLevelAndClosesByItself) {
    const int opening = Project().Resolve<IRewardedAdPrePlay>()->OpeningLevel();
    ASSERT_EQ(opening, 3);
    struct Case {
        int level;
        bool adReady;
        const char* bar;  // empty: none opens
    };
    const Case cases[] = {
        {opening, true, ""},
        {opening + 1, true, "Bar_PrePlayADS"},
        {opening + 1, false, "Bar_PrePlayADS"},
        {25, false, "Bar_PrePlayADS_SuperHard"},  // super hard in the shipped list
    };
    auto ads = std::make_unique<test::LocalAdsDriver>(*world, Project().Resolve<IAdsController>());
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ads->SetRewardedReady(c.adReady);
        Enter(c.level);
        Load();
        std::vector<std::string> opened, closed;
        float openedAt = -1.0f, closedAt = -1.0f, playAt = -1.0f;
        auto onOpen = Popups()->PopupOpened().Subscribe([&](Popup* p) {
            opened.push_back(p->name());
            openedAt = engine::Time::time();
        });
        auto onClose = Popups()->PopupClosed().Subscribe([&](Popup* p) {
            closed.push_back(p->name());
            closedAt = engine::Time::time();
        });
        ASSERT_TRUE(world->RunUntil(
            [&] {
                if (State() == GameState::Play && playAt < 0) playAt = engine::Time::time();
                return State() == GameState::Play;
            },
            3000));
        world->RunFrames(2);
        if (*c.bar == '\0') {
            EXPECT_TRUE(opened.empty()) << ::testing::PrintToString(opened);
        } else {
            EXPECT_EQ(opened, std::vector<std::string>{c.bar});
            EXPECT_EQ(closed, std::vector<std::string>{c.bar});
            // Five seconds of countdown, then the level starts.
            EXPECT_NEAR(closedAt - openedAt, 5.0f, 1.0f);
            EXPECT_GE(playAt, closedAt);
        }
        EXPECT_EQ(Popups()->ActivePopup(), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

// A watched pre-play video marks the rockets of its own level only: the next level scene
// reads the mark false.
TEST_F(LevelPrePlayComposedTest, ThePrePlayMarkDoesNotOutliveItsLevel) {
    auto ads = std::make_unique<test::LocalAdsDriver>(*world, Project().Resolve<IAdsController>());
    ads->SetRewardedReady(true);
    Enter(4);
    Load();
    PrePlayBarUI* bar = nullptr;
    ASSERT_TRUE(world->RunUntil([&] { return (bar = Find<PrePlayBarUI>()) != nullptr; }, 600));
    bar->watchAdButton->Press();
    auto placement = Project().Resolve<IRewardedAdPrePlay>();
    ASSERT_TRUE(world->RunUntil([&] { return placement->CanSpawnRocket(); }, 600));
    EXPECT_EQ(ads->RewardedShows(), std::vector<std::string>{"PrePlayBooster"});
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Play; }, 3000));
    EXPECT_TRUE(Scene().Resolve<IRewardedAdPrePlay>()->CanSpawnRocket());

    auto current = [&]() -> di::Container* {
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        return context ? &*context->GetContainer() : nullptr;
    };
    di::Container* before = current();
    Project().Resolve<di::SignalBus>()->Fire(PevSignalLoadScene{SceneNames::LevelCommon});
    ASSERT_TRUE(world->RunUntil(
        [&] { return current() && current() != before && State() == GameState::Play; }, 3000));
    EXPECT_FALSE(Scene().Resolve<IRewardedAdPrePlay>()->CanSpawnRocket());
}

}  // namespace
}  // namespace pev
