#pragma once

#include <memory>
#include <string>

#include "foundation/routines/coroutine_runner.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "levelend/hard_levels/hard_level_variants.h"
#include "levelend/pre_play/i_pre_play_placement.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/ads/rewarded_button_controller.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The bar before a level's first move that offers rockets for a rewarded ad. It closes by
// itself when its countdown ends unless watch was tapped with an ad ready, and after the
// ad whatever its outcome, so the level start that waits on it always goes on.
class PrePlayBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kSoundBank = "UISounds";
    static constexpr const char* kWaitingSound = "prePlayAdsBeforeAds";
    static constexpr const char* kEmptyReward = "SLOT SYSTEM - Reward is null or empty!";

    float waitDuration = 5.0f;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Animator> slotRewardAnimationSystem;
    engine::Ref<const engine::ObjectTemplate> missionObjectPrefab;
    engine::Ref<engine::Transform> missionsInstantiateParent;

    void CloseCor();
    void WatchAdListener();
    void OnSuccessClaim();
    void OnFailedToClaim();
    void InstantiateMissionObjects();
    void SlotResult(const std::string& inputForSlot);

    bool AdLoaded() const { return adLoaded; }
    float ElapsedTime() const { return elapsedTime; }
    const std::string& PopupName() const { return _popupName; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<pev::PopupManager> popupManager,
                   std::shared_ptr<di::IInstantiator> instantiator,
                   std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider,
                   std::shared_ptr<HardLevelPrePlayAdsVariant> prePlayAdsVariant,
                   std::shared_ptr<IPrePlayRewardedPlacement> rewardedAdPrePlay,
                   std::shared_ptr<AudioController> audioController,
                   engine::Ref<CoroutineRunner> coroutineRunner,
                   std::shared_ptr<IAdsController> adsController);

    engine::Routine Close();
    engine::Routine PrePlayResultAnimation();
    void CloseBar();
    void StopWaitingSound();

    std::shared_ptr<pev::PopupManager> _popupManager;
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<ILevelDataProviderVared3A> _levelDataProvider;
    std::shared_ptr<HardLevelPrePlayAdsVariant> _prePlayAdsVariant;
    std::shared_ptr<IPrePlayRewardedPlacement> _rewardedAdPrePlay;
    std::shared_ptr<AudioController> _audioController;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    std::shared_ptr<IAdsController> _adsController;

    bool adLoaded = false;
    float elapsedTime = 0.0f;
    std::string _popupName = "Bar_PrePlayADS";
    engine::Coroutine _closeRoutine;
    // The popup manager's close of the bar while it runs.
    engine::Coroutine _closing;
    std::string _slotReward;
    SubscriptionBag _subscriptions;
};

// The pre-play bar's watch button: shows the placement's ad, and hides after its outcome,
// so the offer is used at most once per appearance.
class RewardedAdPrePlayButton : public engine::Behaviour, public IRewardedButtonActions {
  public:
    static constexpr const char* kTag = "PrePlayBooster";
    engine::Ref<pev::RewardedButtonController> rewardedButtonController;

    void ShowRewarded();
    void OnRewardedSuccess() override;
    void OnRewardedFail() override;
    pev::RewardedButtonController* RewardedButtonController() const override {
        return rewardedButtonController.Get();
    }

  protected:
    void OnEnable() override;
    void OnDisable() override { click_.Reset(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<IPrePlayRewardedPlacement> placement) {
        _placement = std::move(placement);
    }

    std::shared_ptr<IPrePlayRewardedPlacement> _placement;
    Subscription click_;
};

}  // namespace pev
