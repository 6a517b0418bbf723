#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "reward_features/level_reach/level_reach_controller.h"
#include "reward_features/reach/reach_table.h"
#include "reward_features/star_reach/star_reach_controller.h"
#include "ui/popup/tween_sequence.h"

namespace pev {

namespace reach {
// "p/R", decimal, no spaces.
std::string ProgressText(std::int32_t progress, std::int32_t range);
}  // namespace reach

// The win screen's level track: counts up from the level before to this one, (p - 1)/R to
// p/R over 0.8 s.
class LevelReachProgressBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "LevelReachProgressBarUI";
    static constexpr float kFillDuration = 0.8f;

    engine::Ref<engine::Slider> levelReachSlider;
    engine::Ref<engine::Text> levelReachSliderText;

    engine::Routine LevelReachCor();

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<LevelReachController> levelReachController) {
        _levelReachController = std::move(levelReachController).Get();
    }

    std::shared_ptr<LevelReachController> _levelReachController;
};

// The win screen's star track: from the level-start progress to the present one, with the
// chest effect when a chest is due; a rewarded ad's stars count on from where it stands.
class StarReachProgressBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "StarReachProgressBarUI";
    static constexpr float kFillDuration = 0.8f;

    engine::Ref<engine::Slider> starReachSlider;
    engine::Ref<engine::Text> starReachSliderText;
    engine::Ref<engine::GameObject> starReachParticle;
    engine::Ref<TweenSequence> completeTweenSequence;

    engine::Routine StarReachCor();
    bool DataSetBefore() const { return _dataSetBefore; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<StarReachController> starReachController,
                   std::shared_ptr<di::SignalBus> signalBus);

    std::shared_ptr<StarReachController> _starReachController;
    std::shared_ptr<di::SignalBus> _signalBus;
    ReachProgress _previousProgress{0, 0};
    bool _dataSetBefore = false;
    Subscription restart_;
};

}  // namespace pev
