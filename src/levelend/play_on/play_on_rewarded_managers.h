#pragma once

#include <memory>
#include <string>
#include <utility>

#include "levelend/hard_levels/hard_level_variants.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/match3d_signals.h"
#include "ui/buttons/services/neighbour_services.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The two-step rewarded continue: a first ad swaps the bar for its step-two bar, a second
// ad gives the full continue, and a failed second ad (or the step-two play button) the
// smaller one. Nothing returns a manager to step one, so it lives with the level scene.
class PlayOnRewardedManagerVared3ABase {
  public:
    static constexpr const char* kSuccessLog = "PlayOn Rewarded success Step : ";
    static constexpr const char* kFailLog = "PlayOn Rewarded Fail Step : ";

    PlayOnRewardedManagerVared3ABase(std::string stepOneTag, std::string stepTwoTag,
                                     std::shared_ptr<IRewardedAdsRemoteConfigManager> rewardedAds,
                                     std::shared_ptr<di::SignalBus> signalBus,
                                     std::shared_ptr<pev::PopupManager> popupManager,
                                     std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel);
    virtual ~PlayOnRewardedManagerVared3ABase() = default;

    // The bar closed when step two opens.
    virtual std::string PlayOnPopupName() const { return "Bar_PlayOn"; }
    virtual void OnClaimFail();
    virtual void OnClaimReward();

    const std::string& RewardedTag() const {
        return FirstRewardedWatch ? _stepTwoRewardedTag : _stepOneRewardedTag;
    }
    // The remote switch, then the free play-on taken, then a fail counter below 2.
    bool CanShowRewarded() const;
    // The manager's success signal with `amount` spaces or seconds.
    virtual void FirePlayOnSuccessEvent(int amount) = 0;

    // What runs when the step-one ad fails (the bars go back to their coin group).
    EventSink<> OnRewardedClaimFail() { return _onRewardedClaimFail.AsSink(); }
    // Raised with 1 when step one pays out and with 2 when step two does.
    EventSink<int> SendPlayOnRewardedAttributionEvent() { return _attributionEvent.AsSink(); }

    bool FirstRewardedWatch = false;

  protected:
    virtual int FullContinue() const = 0;
    virtual int SmallContinue() const = 0;
    // The step-two bar of the current level's edition.
    virtual std::string StepTwoPopupName() = 0;
    virtual bool StepTwoWithBackground() const { return true; }
    virtual bool SendsAttributionEvent() const { return true; }

    std::shared_ptr<IRewardedAdsRemoteConfigManager> _rewardedAds;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<pev::PopupManager> _popupManager;
    std::shared_ptr<PlayOnCommonDataModel> _playOnCommonDataModel;
    std::string _stepOneRewardedTag;
    std::string _stepTwoRewardedTag;

  private:
    int Step() const { return FirstRewardedWatch ? 2 : 1; }

    Event<> _onRewardedClaimFail;
    Event<int> _attributionEvent;
};

// The rewarded continue of one kind of loss. `Kind` states what differs: the rewarded bar
// step two replaces (`kPlayOnPopup`), the full and the small continue, the continue's signal
// and the step-two bar's variant with its names (`normalPopup` serves when none is bound).
template <class Kind>
class PlayOnRewardedKindManager : public PlayOnRewardedManagerVared3ABase {
  public:
    using Interfaces = di::TypeList<>;
    static constexpr int kFullContinue = Kind::kFullContinue;
    static constexpr int kSmallContinue = Kind::kSmallContinue;

    PEV_INJECT(PlayOnRewardedKindManager, std::string stepOneTag, std::string stepTwoTag,
               std::shared_ptr<IRewardedAdsRemoteConfigManager> rewardedAds,
               std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<pev::PopupManager> popupManager,
               std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
               std::shared_ptr<typename Kind::Variant> playOnRewardedVariant)
        : PlayOnRewardedManagerVared3ABase(
              std::move(stepOneTag), std::move(stepTwoTag), std::move(rewardedAds),
              std::move(signalBus), std::move(popupManager), std::move(playOnCommonDataModel)),
          _playOnRewardedVariant(std::move(playOnRewardedVariant)) {}

    std::string PlayOnPopupName() const override { return Kind::kPlayOnPopup; }
    void FirePlayOnSuccessEvent(int amount) override {
        _signalBus->Fire(typename Kind::Signal{amount});
    }

  protected:
    int FullContinue() const override { return kFullContinue; }
    int SmallContinue() const override { return kSmallContinue; }
    std::string StepTwoPopupName() override {
        return _playOnRewardedVariant ? _playOnRewardedVariant->SetLevelString()
                                      : Kind::Names::normalPopup;
    }

  private:
    std::shared_ptr<typename Kind::Variant> _playOnRewardedVariant;
};

struct PlayOnRewardedOutOfSpaceKind {
    static constexpr const char* kPlayOnPopup = "Bar_PlayOn_OutOfMove_Rewarded";
    static constexpr int kFullContinue = 7;
    static constexpr int kSmallContinue = 4;
    using Signal = PevSignalPlayOnSuccessOutOfMovesRewarded;
    using Variant = HardLevelPlayOnRewardedOutOfSpaceVariant;
    using Names = HardLevelPlayOnRewardedOutOfSpaceNames;
};

struct PlayOnRewardedTimeoutKind {
    static constexpr const char* kPlayOnPopup = "Bar_PlayOn_TimeOut_Rewarded";
    static constexpr int kFullContinue = 60;
    static constexpr int kSmallContinue = 40;
    using Signal = PevSignalPlayOnSuccessTimeoutRewarded;
    using Variant = HardLevelPlayOnRewardedTimeOutVariant;
    using Names = HardLevelPlayOnRewardedTimeOutNames;
};

// The rewarded continue after a full holder bar: 7 spaces, or 4. The container builds it by
// its own name with the inherited constructor.
class PlayOnRewardedManagerVared3AOutOfSpace
    : public PlayOnRewardedKindManager<PlayOnRewardedOutOfSpaceKind> {
  public:
    using InjectOwner = PlayOnRewardedManagerVared3AOutOfSpace;
    using PlayOnRewardedKindManager::PlayOnRewardedKindManager;
};

// The rewarded continue after a time-out: 60 seconds, or 40.
class PlayOnRewardedManagerVared3ATimeout
    : public PlayOnRewardedKindManager<PlayOnRewardedTimeoutKind> {
  public:
    using InjectOwner = PlayOnRewardedManagerVared3ATimeout;
    using PlayOnRewardedKindManager::PlayOnRewardedKindManager;
};

// The earlier form that no installer binds: the bar it closes is its own argument, step two
// opens without the dimmed background, and the continue is the package's move signal (5
// after the step-two ad, 3 after a failed one or from the play button).
class PlayOnRewardedManager : public PlayOnRewardedManagerVared3ABase {
  public:
    using Interfaces = di::TypeList<>;
    static constexpr const char* kDefaultPopup = "Bar_PlayOn";
    static constexpr int kFullContinue = 5;
    static constexpr int kSmallContinue = 3;

    PEV_INJECT(PlayOnRewardedManager, std::string stepOneTag, std::string stepTwoTag,
               std::string playOnPopupName,
               std::shared_ptr<IRewardedAdsRemoteConfigManager> rewardedAds,
               std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<pev::PopupManager> popupManager,
               std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
               std::shared_ptr<HardLevelPlayOnRewardedVariant> playOnRewardedVariant);

    std::string PlayOnPopupName() const override { return _playOnPopupName; }
    void FirePlayOnSuccessEvent(int amount) override;

  protected:
    int FullContinue() const override { return kFullContinue; }
    int SmallContinue() const override { return kSmallContinue; }
    std::string StepTwoPopupName() override;
    bool StepTwoWithBackground() const override { return false; }
    bool SendsAttributionEvent() const override { return false; }

  private:
    std::string _playOnPopupName;
    std::shared_ptr<HardLevelPlayOnRewardedVariant> _playOnRewardedVariant;
};

}  // namespace pev
