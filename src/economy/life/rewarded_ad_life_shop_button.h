/*
 * Declares the component between the video button's controller and the life shop's reward code. It
 * starts the video and also receives its outcome.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "startup/ads/i_rewarded_services.h"
#include "startup/ads/rewarded_button_controller.h"

namespace pev {

// The life shop's video button: a watched video gives one life.
class RewardedAdLifeShopButton : public engine::Behaviour, public IRewardedButtonActions {
  public:
    std::string _rewardedAdTag = "LifeShop";
    engine::Ref<pev::RewardedButtonController> rewardedButtonController;

    void ShowRewarded();
    void OnRewardedSuccess() override;
    void OnRewardedFail() override;
    // This method hides the type of the same name inside the class, hence the pev:: prefix on the
    // type.
    pev::RewardedButtonController* RewardedButtonController() const override {
        return rewardedButtonController.Get();
    }

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<IRewardedAdLifeShop> rewardedAdLifeShop);

    std::shared_ptr<IRewardedAdLifeShop> _rewardedAdLifeShop;
    // The click handler captures this, so the subscription is held by the component itself.
    Subscription click_;
};

}  // namespace pev
