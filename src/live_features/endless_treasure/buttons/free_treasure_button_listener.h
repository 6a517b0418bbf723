#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/fly_text/fly_text_provider.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "live_features/endless_treasure/data/endless_treasure_data.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "startup/ads/rewarded_button_controller.h"
#include "ui/audio/audio_controller.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

class EndlessTreasureDataController;
class EndlessTreasureDataModel;
class EndlessTreasureSystemController;

// What a step button shows when its step cannot be taken: a floating text and, while the
// lock is on show, its wobble.
struct EndlessTreasureRefusal {
    static constexpr const char* CAN_NOT_COLLECT = "EndlessTreasure_CannotBeCollected";
    static constexpr const char* kSoundBank = "EndlessTreasureSounds";
    static constexpr const char* kLockSound = "PadlockWobble";
    static constexpr const char* kLockTrigger = "LockShake";
    static constexpr float kScaleUp = 0.8f;
    static constexpr float kScaleDown = 0.5f;
    static constexpr float kScale = 1.5f;

    static void ShowText(FlyTextProvider* provider, engine::Transform* position,
                         const std::string& key);
    static void ShakeLock(AudioController* audio, engine::Animator* lock,
                          const engine::GameObject* lockParent);
    // The text "EndlessTreasure_CannotBeCollected" and the lock's wobble.
    static void Refuse(FlyTextProvider* provider, engine::Transform* position,
                       AudioController* audio, engine::Animator* lock,
                       const engine::GameObject* lockParent);
};

// A step button's turn, as its step view hands it over: whether its step, at `_position`, is
// the current one. A claim runs only while the flag holds and the chain still stands there.
struct EndlessTreasureClaimTurn {
    bool _availableToClaim = false;
    std::int32_t _position = -1;

    void Set(bool availableToClaim, std::int32_t position) {
        _availableToClaim = availableToClaim;
        _position = position;
    }
    bool CanClaim(const EndlessTreasureDataModel* model) const;
};

// The grant of a free or rewarded step: the reward committed by transaction and reported as
// earned ("endless", with "RewardType", "FeatureType" and the 1-based "RewardStep"); false,
// with nothing reported, when the change was refused.
struct EndlessTreasureStepGrant {
    static constexpr const char* kSource = "endless";

    static bool Grant(PlayerData* playerData, di::SignalBus* signalBus,
                      const EndlessTreasureDataController& dataController,
                      const EndlessTreasureDataModel& dataModel,
                      const ConsumableData& consumableData, const char* rewardType);
};

// What the free and the rewarded step buttons share: the services, the step they were handed,
// its turn, the refusal, and the grant that ends their claim.
template <class Base>
class EndlessTreasureStepButton : public Base {
  public:
    engine::Ref<engine::Transform> animationTextPosition;
    engine::Ref<engine::Animator> lockObjectAnimator;
    engine::Ref<engine::GameObject> lockObjectAnimationParent;

    void Construct(std::shared_ptr<PlayerData> playerData, std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
                   std::shared_ptr<FlyTextProvider> animationTextProvider,
                   std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
                   std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
                   std::shared_ptr<AudioController> audioController) {
        _playerData = std::move(playerData);
        _signalBus = std::move(signalBus);
        _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
        _animationTextProvider = std::move(animationTextProvider);
        _endlessTreasureDataController = std::move(endlessTreasureDataController);
        _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
        _treasureAudio = std::move(audioController);
        OnServicesTaken();
    }

    void SetEndlessTreasureStepDataModel(const EndlessTreasureStepDataModel& step) {
        _consumableData = step.ConsumableDataRewards;
    }
    // The step view's word: whether its step, at `position`, is the current one.
    void SetOnClickListener(bool availableToClaim, std::int32_t position) {
        _turn.Set(availableToClaim, position);
    }
    void CannotBeCollectedActions() {
        EndlessTreasureRefusal::Refuse(_animationTextProvider.get(), animationTextPosition.Get(),
                                       _treasureAudio.get(), lockObjectAnimator.Get(),
                                       lockObjectAnimationParent.Get());
    }
    bool AvailableToClaim() const { return _turn._availableToClaim; }

  protected:
    virtual void OnServicesTaken() {}
    bool CanClaim() const { return _turn.CanClaim(_endlessTreasureDataModel.get()); }
    bool HasClaimServices() const {
        return _consumableData && _endlessTreasureDataModel && _endlessTreasureDataController &&
               _endlessTreasureSystemController;
    }
    // Grants the handed step; on success this button claims no more and is locked.
    bool GrantStep(const char* rewardType, engine::Button* button) {
        if (!EndlessTreasureStepGrant::Grant(
                _playerData.get(), _signalBus.get(), *_endlessTreasureDataController,
                *_endlessTreasureDataModel, *_consumableData, rewardType))
            return false;
        _turn._availableToClaim = false;
        if (button) button->SetInteractable(false);
        return true;
    }

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
    std::shared_ptr<FlyTextProvider> _animationTextProvider;
    std::shared_ptr<EndlessTreasureDataController> _endlessTreasureDataController;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    std::shared_ptr<AudioController> _treasureAudio;
    std::shared_ptr<ConsumableData> _consumableData;
    EndlessTreasureClaimTurn _turn;
};

// The free step's button. It claims only for the step it was handed while that step is
// current, and once: the first grant clears the claim and locks the button.
class FreeTreasureButtonListener : public EndlessTreasureStepButton<AbstractButtonListener> {
  public:
    static constexpr const char* kTypeName = "FreeTreasureButtonListener";

  protected:
    void OnClickListener() override;

  private:
    void ClaimRewards();
};

// The rewarded step's button: a watched ad claims the step, once, for the step it was handed
// while that step is current; a failed or missing ad changes nothing.
class RewardedTreasureButtonListener : public EndlessTreasureStepButton<engine::Behaviour>,
                                       public IRewardedButtonActions {
  public:
    static constexpr const char* kTypeName = "RewardedTreasureButtonListener";
    static constexpr const char* REWARDED_AD_TAG = "EndlessTreasureRewarded";

    engine::Ref<pev::RewardedButtonController> rewardedButtonController;
    engine::Ref<engine::Button> claimButton;

    void OnClickListener();
    void WatchRewarded();
    void OnRewardedSuccess() override;
    void OnRewardedFail() override {}
    pev::RewardedButtonController* RewardedButtonController() const override {
        return rewardedButtonController.Get();
    }

  protected:
    // With the services: the claim button's click.
    void OnServicesTaken() override;
    void OnDestroy() override { clicked_.Reset(); }

  private:
    Subscription clicked_;
};

}  // namespace pev
