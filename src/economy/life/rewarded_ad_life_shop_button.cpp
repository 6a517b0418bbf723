/*
 * Carries the life shop's video button from click to outcome. Awake ties the click to
 * ShowRewarded, which hands the controller one callback for success and one for failure. Either
 * one passes the result to the injected shop, if there is one.
 */
#include "economy/life/rewarded_ad_life_shop_button.h"

#include <utility>

namespace pev {

void RewardedAdLifeShopButton::Construct(di::Optional<IRewardedAdLifeShop> rewardedAdLifeShop) {
    _rewardedAdLifeShop = std::move(rewardedAdLifeShop).Get();
}

void RewardedAdLifeShopButton::Awake() {
    // The editor fields are in place only once the object wakes, not when it is injected.
    if (!rewardedButtonController) return;
    if (engine::Button* button = rewardedButtonController->Button())
        click_ = button->onClick.Subscribe([this] { ShowRewarded(); });
}

void RewardedAdLifeShopButton::ShowRewarded() {
    if (!rewardedButtonController) return;
    // The video can end after this component is gone, so the callbacks hold a Ref and test it
    // instead of capturing this.
    engine::Ref<RewardedAdLifeShopButton> self(this);
    rewardedButtonController->ShowRewarded(
        [self] {
            if (self) self->OnRewardedSuccess();
        },
        [self] {
            if (self) self->OnRewardedFail();
        },
        _rewardedAdTag);
}

void RewardedAdLifeShopButton::OnRewardedSuccess() {
    if (_rewardedAdLifeShop) _rewardedAdLifeShop->OnRewardedSuccess();
}

void RewardedAdLifeShopButton::OnRewardedFail() {
    if (_rewardedAdLifeShop) _rewardedAdLifeShop->OnRewardedFail();
}

}  // namespace pev
