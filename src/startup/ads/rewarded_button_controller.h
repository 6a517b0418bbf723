#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "startup/ads/i_ads_controller.h"

namespace pev {

// The generic rewarded-ad button every rewarded placement's button holds: it shows the ad
// when one is ready and otherwise tells the player why not with a floating notice, and it
// wears the ready or not-ready look. Declared this low so the level-end and economy screens
// can hold one.
class RewardedButtonController : public engine::Behaviour {
  public:
    static constexpr const char* kAdsNotReadyKey = "Ad is not ready";
    static constexpr const char* kNoConnectionKey = "No internet connection";
    static constexpr float kNoticeScaleUp = 0.8f;
    static constexpr float kNoticeScaleDown = 0.5f;
    static constexpr float kNoticeScale = 1.5f;

    // Button background without / with a ready ad.
    engine::Ref<engine::Sprite> negativeButtonSprite;
    engine::Ref<engine::Sprite> positiveButtonSprite;
    // The video icon with / without a ready ad.
    engine::Ref<engine::Sprite> positiveWatchSprite;
    engine::Ref<engine::Sprite> negativeWatchSprite;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Image> adWatchImage;
    // Where the notice floats; this object when unset.
    engine::Ref<engine::Transform> noConnectionTextTransform;
    // The notices' localisation keys.
    std::string noInternetConnectionKey = kNoConnectionKey;
    std::string adsNotReadyKey = kAdsNotReadyKey;
    // The button of this object; the placement's button adds its click here.
    engine::Ref<engine::Button> button;

    // A ready ad of `tag` is shown and exactly one of the callbacks runs once; with none
    // ready the notice shows and neither runs.
    void ShowRewarded(std::function<void()> onRewardedSuccess, std::function<void()> onRewardedFail,
                      const std::string& tag);
    // The ready or not-ready sprites on the two images.
    void CheckAndSetButtonUI();

    engine::Button* Button();
    // Whether the controller listens for ad loads (no ad was ready when it was injected).
    bool ListensForAdLoads() const { return adLoaded_.Active(); }

  protected:
    void OnEnable() override { CheckAndSetButtonUI(); }
    void OnDestroy() override { adLoaded_.Reset(); }

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<IAdsController> adsController,
                   di::Optional<FlyTextProvider> flyTextProvider,
                   di::Optional<INetworkConnectionChecker> connectionChecker);

    void ShowNotice();
    bool IsAdReady() const;

    std::shared_ptr<IAdsController> _adsController;
    std::shared_ptr<FlyTextProvider> _flyTextProvider;
    std::shared_ptr<INetworkConnectionChecker> _connectionChecker;
    Subscription adLoaded_;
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
