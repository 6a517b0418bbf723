/*
 * Connects the buttons of the rewarded play-on bars to the manager that holds the step state. A
 * click on an ad button shows the ad for the manager's current tag, and the result goes back to
 * OnClaimReward or OnClaimFail, which decide what it is worth. The play button skips the ad and
 * fires the manager's success signal with a fixed amount. Both templates get their manager through
 * Construct and do nothing on a click that comes without one.
 */
#pragma once

#include <memory>

#include "levelend/play_on/play_on_rewarded_managers.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "startup/ads/rewarded_button_controller.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The ad button of a rewarded play-on bar: shows the manager's current step's ad through
// the bar's rewarded button controller.
template <class TManager>
class PlayOnRewardedAdButton : public engine::Behaviour, public IRewardedButtonActions {
  public:
    // The type needs its pev:: prefix here, because the method RewardedButtonController() hides
    // the type's name inside this class.
    engine::Ref<pev::RewardedButtonController> rewardedButtonController;

    void OnRewardedSuccess() override {
        if (_manager) _manager->OnClaimReward();
    }
    void OnRewardedFail() override {
        if (_manager) _manager->OnClaimFail();
    }
    pev::RewardedButtonController* RewardedButtonController() const override {
        return rewardedButtonController.Get();
    }
    void ShowRewarded();

  protected:
    void OnEnable() override;
    // Dropping the subscription stops clicks from reaching a disabled button; OnEnable makes a new
    // one.
    void OnDisable() override { click_.Reset(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<TManager> manager) { _manager = std::move(manager); }

    std::shared_ptr<TManager> _manager;
    Subscription click_;
};

// The step-two play button: the smaller continue without an ad.
template <class TManager, int TAmount>
class PlayOnRewardedPlayButtonBase : public AbstractButtonListener {
  protected:
    void OnClickListener() override {
        // The amount is fixed at compile time, and its unit depends on the manager: spaces or
        // seconds.
        if (_manager) _manager->FirePlayOnSuccessEvent(TAmount);
    }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<TManager> manager) { _manager = std::move(manager); }

    std::shared_ptr<TManager> _manager;
};

// The named classes give each template instance its own type, which can then be registered under
// its own component name.
class PlayOnRewardedOutOfSpaceButton
    : public PlayOnRewardedAdButton<PlayOnRewardedManagerVared3AOutOfSpace> {};
class PlayOnRewardedTimeoutButton
    : public PlayOnRewardedAdButton<PlayOnRewardedManagerVared3ATimeout> {};
// Continues with 4 spaces, the same amount as after a failed second ad.
class PlayOnRewardedOutOfSpacePlayButton
    : public PlayOnRewardedPlayButtonBase<PlayOnRewardedManagerVared3AOutOfSpace,
                                          PlayOnRewardedManagerVared3AOutOfSpace::kSmallContinue> {
};
// Continues with 40 seconds.
class PlayOnRewardedTimeoutPlayButton
    : public PlayOnRewardedPlayButtonBase<PlayOnRewardedManagerVared3ATimeout,
                                          PlayOnRewardedManagerVared3ATimeout::kSmallContinue> {};
// The earlier form's buttons, on the unbound PlayOnRewardedManager.
class PlayOnRewardedButton : public PlayOnRewardedAdButton<PlayOnRewardedManager> {};
class PlayOnRewardedPlayButton
    : public PlayOnRewardedPlayButtonBase<PlayOnRewardedManager,
                                          PlayOnRewardedManager::kSmallContinue> {};

template <class TManager>
void PlayOnRewardedAdButton<TManager>::OnEnable() {
    // Reset comes before the early return, so a button enabled again without a controller keeps no
    // old subscription.
    click_.Reset();
    if (!rewardedButtonController) return;
    if (engine::Button* button = rewardedButtonController->Button())
        click_ = button->onClick.Subscribe([this] { ShowRewarded(); });
}

template <class TManager>
void PlayOnRewardedAdButton<TManager>::ShowRewarded() {
    if (!rewardedButtonController || !_manager) return;
    // The result can arrive after the button is gone, so the callbacks hold a Ref and test it
    // instead of capturing this.
    engine::Ref<PlayOnRewardedAdButton> self(this);
    rewardedButtonController->ShowRewarded(
        [self] {
            if (self) self->OnRewardedSuccess();
        },
        [self] {
            if (self) self->OnRewardedFail();
        },
        _manager->RewardedTag());
}

}  // namespace pev
