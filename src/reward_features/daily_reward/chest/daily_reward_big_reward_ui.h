#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/tween.h"
#include "reward_features/daily_reward/controller/daily_reward_controllers.h"

namespace pev {

// One chest mark of the streak track.
struct DailyRewardBigSlider {
    engine::Ref<engine::Image> Tick;
    engine::Ref<engine::Image> GreenBackground;
    engine::Ref<engine::Image> BlueBackground;
    engine::Ref<engine::GameObject> StreakIndexGO;
};

// One chest's icon on the track; its presentation starts there.
struct DailyRewardBigRewards {
    engine::Ref<engine::Image> RewardImage;
    engine::Ref<engine::Text> RewardCountText;
};

// The streak track: fills to the streak when the popup opens, or falls from a lost streak to
// zero; reached chests are ticked.
class DailyRewardBigRewardUIManager : public engine::Behaviour {
  public:
    static constexpr float MaxDailyRewardIndex = 30.0f;
    static constexpr float kFillDuration = 1.5f;

    engine::Ref<engine::Slider> _slider;
    std::vector<DailyRewardBigSlider> _sliderProperties;
    std::vector<engine::Ref<engine::Text>> _streakIndex;
    std::vector<DailyRewardBigRewards> _dailyRewardBigRewardsList;

    void SetUIAfterClaim() { SetTicks(); }
    int GetCurrentBigRewardChestIndex() const;
    const std::vector<DailyRewardBigRewards>& GetDailyBigRewardList() const {
        return _dailyRewardBigRewardsList;
    }
    float FillTarget() const { return _fillSliderValue; }

    void Construct(std::shared_ptr<DailyRewardConsumableDataHandler> dataHandler,
                   std::shared_ptr<DailyRewardDataModel> model,
                   std::shared_ptr<DailyRewardBigPackageController> bigPackageController);

  protected:
    void OnEnable() override;
    void OnDisable() override { fill_.Kill(); }

  private:
    void InitValues();
    void SetStreakIndexes();
    void SetInitSliderValue();
    void FillSlider();
    void SetTicks();

    std::shared_ptr<DailyRewardConsumableDataHandler> _dataHandler;
    std::shared_ptr<DailyRewardDataModel> _model;
    std::shared_ptr<DailyRewardBigPackageController> _bigPackageController;
    std::vector<std::int32_t> _bigRewardStreakIndexes;
    float _fillSliderValue = 0.0f;
    tween::Tween fill_;
};

// A plain streak slider: shows the streak as it is (its range is the slider's own).
class DailyRewardBigRewardSliderController : public engine::Behaviour {
  public:
    void Construct(std::shared_ptr<DailyRewardDataModel> model) { _model = std::move(model); }

  protected:
    void Awake() override { _slider = engine::Ref<engine::Slider>(GetComponent<engine::Slider>()); }
    void OnEnable() override {
        if (_slider && _model) _slider->SetValue(static_cast<float>(_model->DailyRewardStreak()));
    }

  private:
    std::shared_ptr<DailyRewardDataModel> _model;
    engine::Ref<engine::Slider> _slider;
};

}  // namespace pev
