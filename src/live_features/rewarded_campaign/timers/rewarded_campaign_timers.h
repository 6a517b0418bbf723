#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/behaviours/slow_behaviour.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace pev {

class RewardedCampaignSystemController;

// A once-a-second countdown of the campaigns. It reads its time when enabled and when the
// app resumes, so time spent hidden or paused is not counted by ticking. It shows every
// value down to 0, runs its finish on the tick that shows 0 and then rests at -1.
class CampaignSystemAbstractTimerBase : public SlowBehaviour {
  public:
    std::int64_t RemainingTime = -1;

  protected:
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void SlowLateTick() override;

    virtual void GetValues() = 0;
    virtual void UpdateText(std::int64_t seconds) = 0;
    virtual void OnTimerFinishActions() = 0;

    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus) { _signalBus = std::move(signalBus); }

    std::shared_ptr<di::SignalBus> _signalBus;
};

class RewardedCampaignSystemAbstractTimerBase : public CampaignSystemAbstractTimerBase {
  public:
    // Tests and builders that make the timer by hand.
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   di::Optional<RewardedCampaignSystemController> controller) {
        _signalBus = std::move(signalBus);
        _rewardedCampaignSystemController = std::move(controller).Get();
    }

  protected:
    std::shared_ptr<RewardedCampaignSystemController> _rewardedCampaignSystemController;
};

// The campaign window on the map button: announces its text to the popup's timer and ends the
// campaign in the controller when it reaches 0.
class RewardedWhileActiveDurationTimer : public RewardedCampaignSystemAbstractTimerBase {
  protected:
    void GetValues() override;
    void UpdateText(std::int64_t seconds) override;
    void OnTimerFinishActions() override;
};

// The rewarded life's cool-down beside the life shop's grey video button.
class RewardedLifeBannerCountdownTimer : public RewardedCampaignSystemAbstractTimerBase {
  public:
    engine::Ref<engine::Text> timerText;

  protected:
    void GetValues() override;
    void UpdateText(std::int64_t seconds) override;
    void OnTimerFinishActions() override;
};

// The popup's timer text: the remaining window when shown, then what the map button's
// countdown announces. A window already past shows "00:00".
class RewardedCampaignTimer : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _timerText;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  public:
    void Construct(
        std::shared_ptr<di::SignalBus> signalBus,
        std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController);

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<RewardedCampaignSystemController> _rewardedCampaignSystemController;
    Subscription changed_;
};

}  // namespace pev
