#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "levelend/win_screen/game_win_rewarded_manager.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/ads/rewarded_button_controller.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {

// One slot of the multiplier bar: its value and its label.
class RewardedMultiplierContainerBase : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _tmpText;

    void SetMultiplier(float multiplier);

  protected:
    virtual const char* LabelPrefix() const = 0;
    float _multiplier = 0.0f;
};

// The star edition's slot: "+2", "+2.5".
class RewardedMultiplierContainerVared3A : public RewardedMultiplierContainerBase {
  public:
    float Multiplier() const { return _multiplier; }

  protected:
    const char* LabelPrefix() const override { return "+"; }
};

// The coin edition's slot: "x2", "x2.5".
class RewardedMultiplierContainer : public RewardedMultiplierContainerBase {
  public:
    float Mulitplier() const { return _multiplier; }

  protected:
    const char* LabelPrefix() const override { return "x"; }
};

// Fills the slots from the remote multipliers and swings the arrow over them until the watch
// button stops it; the multiplier under the arrow then goes to the manager. Both editions
// share the swing; they differ in what the button label shows.
class RewardedMultiplierControllerBase : public engine::Behaviour {
  public:
    static constexpr float kDefaultDuration = 0.55f;
    static constexpr float kStartAngle = 51.0f;
    static constexpr float kSweepAngle = 102.0f;
    static constexpr const char* kSoundBank = "UISounds";
    static constexpr const char* kTickSound = "multiplierArrowTick";
    static constexpr const char* kFinalPos = "Arrow final pos multiplier ";
    static constexpr const char* kNoPosition =
        "Arrow position cannot calculated return first value Arrow last position value :{0}";
    static constexpr const char* kShortList =
        "RewardedMultiplierController | {0} multiplier slots but only {1} remote values; the "
        "slots without one show and grant 0.";

    engine::Ref<engine::GameObject> _rewardedArrow;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> centerPos;
    engine::Ref<engine::Transform> endPos;
    std::vector<engine::Ref<RewardedMultiplierContainerBase>> RewardedMultiplierContainers;
    engine::Ref<engine::Text> coinMultipyButtonText;
    float duration = kDefaultDuration;

    bool canPlay = true;

    // The slot under the arrow by the zone table.
    static int SlotIndexAt(float arrowPosValue);
    float GetCurrentMultiplier() const;
    float ArrowPosValue() const { return _arrowPosValue; }

    virtual void SetCoinMultipyButtonText() = 0;
    void PlayArrowTickSound();
    void SetContainerValues();

  protected:
    void Start() override;
    engine::Routine ArrowMove();
    engine::Routine MoveArrow(bool isFirstMove);
    virtual void OnConstruct(const ConsumableData& gameWinRewards) = 0;

    float _arrowPosValue = 0.0f;
    std::shared_ptr<IRewardedAdsRemoteConfigManager> _rewardedAds;
    std::shared_ptr<GameWinRewardedManager> _rewardedManager;
    std::shared_ptr<AudioController> _audioController;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<IRewardedAdsRemoteConfigManager> rewardedAds,
                   std::shared_ptr<GameWinRewardedManager> rewardedManager,
                   di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards,
                   di::Optional<AudioController> audioController);
};

// The star edition: the label shows the truncated multiplier as extra stars.
class RewardedMultiplierControllerVared3A : public RewardedMultiplierControllerBase {
  public:
    static constexpr const char* kButtonLabel = "+{0}";
    std::int64_t GetMetaAmountByArrowPos() const;
    void SetCoinMultipyButtonText() override;

  protected:
    void OnConstruct(const ConsumableData& gameWinRewards) override;
    std::int64_t _metaAmount = 0;
};

// The coin edition: the label shows the won coins multiplied.
class RewardedMultiplierController : public RewardedMultiplierControllerBase {
  public:
    static constexpr const char* kButtonLabel = "{0}";
    std::int64_t GetCoinAmountByArrowPos() const;
    std::int64_t CoinAmount() const { return _coinAmount; }
    void SetCoinMultipyButtonText() override;

  protected:
    void OnConstruct(const ConsumableData& gameWinRewards) override;
    std::int64_t _coinAmount = 0;
};

// The watch button of the multiplier bar: a tap stops the arrow for good and asks for the
// "LevelWin" rewarded ad; a watched ad grants the bonus into the saved model and the win's
// rewards set. The editions differ in the grant (see the subclasses).
class RewardedAdGameWinMultiplierButtonBase : public engine::Behaviour,
                                              public IRewardedButtonActions {
  public:
    static constexpr const char* kPlacement = "LevelWin";
    static constexpr const char* kSource = "LevelWin_Rewarded";
    static constexpr const char* kMultiplierParameter = "Multiplier";
    static constexpr const char* kStopped = "Rewarded multiplier ";
    static constexpr const char* kTransactionFailed =
        "GameWin Video Rewarded Coin | Transaction failed.";
    static constexpr const char* kTransactionSucceeded =
        "GameWin Video Rewarded Coin | Transaction successful";
    static constexpr const char* kFailed = "GameWin Video Rewarded Coin | Fail.";

    engine::Ref<RewardedMultiplierControllerBase> _rewardedMultiplierController;
    engine::Ref<pev::RewardedButtonController> rewardedButtonController;

    void ShowRewarded();
    void StopAnimation();
    void OnRewardedSuccess() override;
    void OnRewardedFail() override;
    pev::RewardedButtonController* RewardedButtonController() const override {
        return rewardedButtonController.Get();
    }

  protected:
    void Awake() override;
    void OnDestroy() override { clickSubscription_.Reset(); }

    virtual const char* ConsumableName() const = 0;
    virtual std::int64_t GrantAmount(float multiplier) const = 0;
    virtual void Announce(const ConsumableData& changeSet, const EventListsData& parameters) = 0;
    virtual void AfterGrant() {}

    engine::Ref<engine::Button> rewardedButton;
    std::string _consumableName;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<ConsumableData> _gameWinRewards;
    std::shared_ptr<GameWinRewardedManager> _gameWinRewardedManager;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData,
                   di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards,
                   std::shared_ptr<GameWinRewardedManager> gameWinRewardedManager);
    Subscription clickSubscription_;
};

// The star edition, the one on the game's win screen: the truncated multiplier as extra
// "CollectablePoint1", announced through the manager, then the star-reach bar is told.
class RewardedAdGameWinMultiplierButtonVared3A : public RewardedAdGameWinMultiplierButtonBase {
  protected:
    const char* ConsumableName() const override;
    std::int64_t GrantAmount(float multiplier) const override;
    void Announce(const ConsumableData& changeSet, const EventListsData& parameters) override;
    void AfterGrant() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&RewardedAdGameWinMultiplierButtonVared3A::_signalBus))
    std::shared_ptr<di::SignalBus> _signalBus;
};

// The coin edition: the won coins end multiplied (the grant is the difference).
class RewardedAdGameWinMultiplierButton : public RewardedAdGameWinMultiplierButtonBase {
  protected:
    const char* ConsumableName() const override;
    std::int64_t GrantAmount(float multiplier) const override;
    void Announce(const ConsumableData& changeSet, const EventListsData& parameters) override;
};

}  // namespace pev
