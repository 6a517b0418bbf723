#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "startup/ads/i_ads_controller.h"

namespace pev {

// The generic rewarded-ad button every rewarded placement's button holds: it shows the ad
// when one is ready and otherwise tells the player why not with a floating notice. Declared
// this low so the level-end and economy screens can hold one.
class RewardedButtonController : public engine::Behaviour {
  public:
    static constexpr const char* kAdsNotReadyKey = "Ad is not ready";
    static constexpr const char* kNoConnectionKey = "No internet connection";
    static constexpr float kNoticeScaleUp = 0.3f;
    static constexpr float kNoticeScaleDown = 0.3f;
    static constexpr float kNoticeScale = 1.0f;

    // The button of this object; the placement's button adds its click here.
    engine::Ref<engine::Button> button;
    // Where the notice floats; this object when unset.
    engine::Ref<engine::Transform> noticePosition;

    // A ready ad of `tag` is shown and exactly one of the callbacks runs once; with none
    // ready the notice shows and neither runs.
    void ShowRewarded(std::function<void()> onRewardedSuccess, std::function<void()> onRewardedFail,
                      const std::string& tag);

    engine::Button* Button();

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<IAdsController> adsController,
                   di::Optional<FlyTextProvider> flyTextProvider,
                   di::Optional<INetworkConnectionChecker> connectionChecker);

    void ShowNotice();

    std::shared_ptr<IAdsController> _adsController;
    std::shared_ptr<FlyTextProvider> _flyTextProvider;
    std::shared_ptr<INetworkConnectionChecker> _connectionChecker;
};

// The contract of every rewarded placement's button.
class IRewardedButtonActions {
  public:
    virtual ~IRewardedButtonActions() = default;
    virtual void OnRewardedSuccess() = 0;
    virtual void OnRewardedFail() = 0;
    virtual pev::RewardedButtonController* RewardedButtonController() const = 0;
};

}  // namespace pev
