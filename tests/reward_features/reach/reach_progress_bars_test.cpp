// The win screen's track bars: from the level before (or the level start) to now, "p/R".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_manager.h"
#include "reward_features/reach/one_star_step.h"
#include "reward_features/reach/reach_progress_bars.h"
#include "startup/signals/match3d_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Holds what both bar tests share: a world that steps time, a container with its signals declared,
// and the player's and level data. A test binds its controller, calls Build, then makes a bar with
// Bar and switches it on.
class ReachProgressBarsTest : public ::testing::Test {
  protected:
    ReachProgressBarsTest() {
        engine::RegisterUiTypes();
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<PevSignalStarRewardedSuccess>(*container);
    }
    // Add takes a difference, so the wanted total is turned into one: with 27 held, SetStars(32)
    // adds 5. An item the player does not hold yet counts as 0.
    void SetStars(int stars) {
        auto held = player->ConsumableData().Item(ConsumableNames::CollectablePoint1);
        const std::int64_t now = held ? held->Amount() : 0;
        player->ConsumableData().Add(
            ConsumableData{ConsumableItem(ConsumableNames::CollectablePoint1, stars - now, -1)});
    }
    // The bar's object with its slider and text, inactive until `Show`.
    template <class T>
    T* Bar() {
        engine::GameObject* root = engine::GameObject::CreateUI(T::kTypeName);
        // Stays off so that a test can fill the bar's public fields first; the bar starts showing
        // at the test's SetActive(true).
        root->SetActive(false);
        engine::GameObject* sliderObject =
            engine::GameObject::CreateUI("Slider", root->transform());
        // Off as well, so the test's activeSelf check proves that the bar itself switched the
        // slider on.
        sliderObject->SetActive(false);
        slider = sliderObject->AddComponent<engine::Slider>();
        text =
            engine::GameObject::CreateUI("Text", root->transform())->AddComponent<engine::Text>();
        effect = engine::GameObject::CreateUI("Effect", root->transform());
        effect->SetActive(false);
        return container->InstantiateComponent<T>(*root);
    }
    void Run(double seconds) { world.App().RunSeconds(seconds); }

    test::EngineWorld world{0.01};
    // Takes the world's loop, so it must be declared after `world`: members are built in this
    // order and destroyed in reverse.
    tween::TweenManager tweens{world.App().Loop()};
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    // These three point at the parts of the newest Bar call; a second call overwrites them, and
    // they are null before the first.
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* effect = nullptr;
};

// With threshold 10 and range 5, level 15 is 5/5 and the level before it 4/5, so the fill runs
// from 0.8 to 1. Level 11 starts at 0/5, still counted in the step that level 11 is in.
TEST_F(ReachProgressBarsTest, TheLevelBarCountsUpFromTheLevelBefore) {
    auto table = std::make_shared<LevelReachData>();
    table->Levels = {10};
    ReachStepData step;
    step.Range = 5;
    table->LevelReachSteps.push_back(std::move(step));
    container->Bind<LevelReachController>().FromInstance(
        std::make_shared<LevelReachController>(table, core));
    container->Build();
    struct Case {
        int level;
        float from, to;
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{15, 0.8f, 1.0f, "4/5", "5/5"}, Case{11, 0.0f, 0.2f, "0/5", "1/5"}}) {
        SCOPED_TRACE(c.level);
        core->SetCurrentLevel(c.level);
        auto* bar = Bar<LevelReachProgressBarUI>();
        bar->levelReachSlider = slider;
        bar->levelReachSliderText = text;
        // No frame has run between this and the checks below, so they see the starting values;
        // 0.02 leaves room for a fill that has just begun.
        bar->gameObject()->SetActive(true);
        EXPECT_TRUE(slider->gameObject()->activeSelf());
        EXPECT_NEAR(slider->value(), c.from, 0.02f);
        EXPECT_EQ(text->text(), c.before);
        Run(0.4);
        EXPECT_EQ(text->text(), c.before) << "the text follows when the fill has ended";
        // Now 0.9 seconds in all: the fill has ended and the text has switched.
        Run(0.5);
        EXPECT_NEAR(slider->value(), c.to, 0.001f);
        EXPECT_EQ(text->text(), c.after);
    }
}

TEST_F(ReachProgressBarsTest, TheStarBarCountsFromTheLevelStartAndShowsTheChestWhenDue) {
    // Level start 27 of a step at 20 with range 10: 7/10; the level ends with 32: 2/10, a chest.
    SetStars(27);
    auto star = std::make_shared<StarReachController>(
        player, std::make_shared<test::OneStarStepTable>(20, 10));
    container->Bind<StarReachController>().FromInstance(star);
    container->Build();
    SetStars(32);
    auto* bar = Bar<StarReachProgressBarUI>();
    bar->starReachSlider = slider;
    bar->starReachSliderText = text;
    bar->starReachParticle = effect;
    bar->gameObject()->SetActive(true);
    EXPECT_NEAR(slider->value(), 0.7f, 0.02f);
    EXPECT_EQ(text->text(), "7/10");
    Run(0.9);
    // 32 is 12 past the threshold, one whole range of 10 and 2 more, so the bar ends lower than it
    // began.
    EXPECT_NEAR(slider->value(), 0.2f, 0.001f);
    EXPECT_EQ(text->text(), "2/10");
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(bar->DataSetBefore());

    // The rewarded ad's stars: it counts on from where it stands.
    SetStars(35);
    container->Resolve<di::SignalBus>()->Fire(PevSignalStarRewardedSuccess{});
    EXPECT_EQ(text->text(), "2/10") << "no reset to the level start";
    Run(0.9);
    EXPECT_NEAR(slider->value(), 0.5f, 0.001f);
    EXPECT_EQ(text->text(), "5/10");

    // Disabled, it forgets what it showed.
    bar->gameObject()->SetActive(false);
    EXPECT_FALSE(bar->DataSetBefore());
}

}  // namespace
}  // namespace pev
