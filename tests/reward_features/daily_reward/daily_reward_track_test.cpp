/*
 * Drives the chest track frame by frame and checks its slider and marks against the streak in the
 * model. A test fills the model first and then opens the track, because waking the object starts
 * either the fill towards the streak or, after a loss, the fall to zero. Marks change when the
 * fill has ended, or at once after a claim. A simpler slider that takes the streak unscaled is
 * checked last.
 */
#include "reward_features/daily_reward/chest/daily_reward_big_reward_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

class TrackTable : public DailyRewardInitializer {
  public:
    explicit TrackTable(std::vector<int> levels) : DailyRewardInitializer(PathData("", "", "")) {
        auto data = std::make_shared<DailyRewardData>();
        for (int level : levels) {
            DailyRewardBigConsumableData chest;
            chest.BigDailyRewardLevel = level;
            data->BigDailyRewardConsumableDatas.push_back(std::move(chest));
        }
        SetCurrentData(data);
    }
};

class DailyRewardTrackTest : public ::testing::Test {
  protected:
    void Open(std::vector<int> levels) {
        auto handler = std::make_shared<DailyRewardConsumableDataHandler>(
            std::make_shared<TrackTable>(levels), model);
        auto* object = engine::GameObject::CreateUI("Track");
        // Kept inactive until the slider and the marks are in place, since the component would
        // otherwise wake without them.
        object->SetActive(false);
        track = object->AddComponent<DailyRewardBigRewardUIManager>();
        track->Construct(handler, model,
                         std::make_shared<DailyRewardBigPackageController>(handler, model));
        track->_slider = engine::GameObject::CreateUI("Slider", object->transform())
                             ->AddComponent<engine::Slider>();
        // Marks are paired with chests by position, so there is one for each level, in the same
        // order. Each starts unreached: tick and green off, blue on.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            DailyRewardBigSlider mark;
            auto* tick = engine::GameObject::CreateUI("Tick", object->transform());
            tick->SetActive(false);
            mark.Tick = tick->AddComponent<engine::Image>();
            mark.GreenBackground = engine::GameObject::CreateUI("Green", object->transform())
                                       ->AddComponent<engine::Image>();
            mark.GreenBackground->gameObject()->SetActive(false);
            mark.BlueBackground = engine::GameObject::CreateUI("Blue", object->transform())
                                      ->AddComponent<engine::Image>();
            track->_sliderProperties.push_back(mark);
        }
        object->SetActive(true);
    }
    bool Ticked(std::size_t mark) const {
        return track->_sliderProperties[mark].Tick->gameObject()->activeSelf();
    }

    test::ButtonRig rig;
    std::shared_ptr<DailyRewardDataModel> model = std::make_shared<DailyRewardDataModel>();
    DailyRewardBigRewardUIManager* track = nullptr;
};

TEST_F(DailyRewardTrackTest, TheTrackFillsToTheStreakAndTicksTheReachedChests) {
    model->SetDailyRewardStreak(10);
    Open({7, 14, 21, 30});
    EXPECT_FLOAT_EQ(track->_slider->value(), 0.0f);
    rig.RunFrames(6);  // 0.75 s of 1.5
    EXPECT_GT(track->_slider->value(), 0.0f);
    EXPECT_FALSE(Ticked(0)) << "ticked once the fill ends";
    // Six frames make 0.75 s, so fourteen make 1.75 s and pass the end of the 1.5 s fill.
    rig.RunFrames(8);
    EXPECT_NEAR(track->_slider->value(), 10.0f / 30.0f, 1e-4);
    EXPECT_TRUE(Ticked(0));
    EXPECT_FALSE(Ticked(1));
    EXPECT_FALSE(track->_sliderProperties[0].BlueBackground->gameObject()->activeSelf());

    model->SetDailyRewardStreak(14);
    // No frames run after this call, so the new tick has to appear at once. Streak 14 reaches the
    // second chest exactly, hence index 1.
    track->SetUIAfterClaim();
    EXPECT_TRUE(Ticked(1));
    EXPECT_EQ(track->GetCurrentBigRewardChestIndex(), 1);
}

TEST_F(DailyRewardTrackTest, ALostStreakFallsToZeroAndIsThenForgotten) {
    model->SetDailyRewardLoseStreak(true);
    model->SetDailyRewardSliderLastValue(12);
    Open({7, 14});
    // The scale is thirty days whatever the last chest is: 12 / 30 = 0.4, not 12 / 14.
    EXPECT_NEAR(track->_slider->value(), 0.4f, 1e-4);
    rig.RunFrames(14);
    EXPECT_FLOAT_EQ(track->_slider->value(), 0.0f);
    EXPECT_FALSE(Ticked(0)) << "the marks keep their look";
    // Both values are cleared after the fall, so that the next opening does not play it again.
    EXPECT_FALSE(model->DailyRewardLoseStreak());
    EXPECT_EQ(model->DailyRewardSliderLastValue(), 0);
}

TEST_F(DailyRewardTrackTest, ThePlainSliderShowsTheStreakAsItIs) {
    model->SetDailyRewardStreak(12);
    auto* object = engine::GameObject::CreateUI("PlainSlider");
    object->SetActive(false);
    auto* slider = object->AddComponent<engine::Slider>();
    // The controller writes 12 and not 12 / 30, so the range has to reach thirty.
    slider->SetMaxValue(30.0f);
    object->AddComponent<DailyRewardBigRewardSliderController>()->Construct(model);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 12.0f);
}

}  // namespace
}  // namespace pev
