/*
 * Declares the controller that other campaign code asks about the current campaign, and a small
 * behaviour for the popup's view. The controller keeps the chosen campaign in memory beside the
 * saved campaign state, the banner state and the unlockables system, all of which its constructor
 * receives. The map button shows or hides itself by IsAnyRewardedCampaignAvailable, and the
 * background initializers then take their templates from the two background getters. What must
 * outlive a run belongs in the data models, because the controller's own fields start afresh with
 * each instance.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_unlockables.h"
#include "live_features/rewarded_campaign/schedule/rewarded_campaign_unlockables_system.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/ads/i_rewarded_services.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// The rewarded campaign while the app runs: the campaign chosen at start, whether it may be
// offered, its one grant per watched ad, its attribution event, and the rewarded life's
// cool-down that the life shop reads.
class RewardedCampaignSystemController : public IRewardedCampaignSystemController {
  public:
    using Interfaces = di::TypeList<IRewardedCampaignSystemController>;

    static constexpr std::int32_t kMinSessionCount = 4;
    static constexpr std::int32_t kMinLevel = 2;
    static constexpr std::int32_t kMapSequencePopupLimit = 11;
    static constexpr const char* kSource = "Rewarded";
    static constexpr const char* kOutLivesDescription = "CampaignOutLives";
    static constexpr const char* kEmptyToken = " token is equals ''";
    static constexpr const char* kNoCampaign =
        "RewardedCampaignSystemController | A watched ad with no current campaign pays nothing.";
    static constexpr const char* kAlreadyWatched =
        "RewardedCampaignSystemController | The campaign '{0}' was already paid; the watched ad "
        "pays nothing.";
    static constexpr const char* kRefused =
        "RewardedCampaignSystemController | The reward of '{0}' was refused; the campaign stays "
        "open.";

    // The attribution sink is picked by its id, not by type alone. The last two dependencies are
    // optional, so code that uses the connection checker or the clock must cope with a null
    // pointer.
    PEV_INJECT(RewardedCampaignSystemController,
               std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
               std::shared_ptr<RewardedBannerDataModel> rewardedBannerDataModel,
               std::shared_ptr<RewardedCampaignUnlockablesSystem> rewardedCampaignUnlockablesSystem,
               std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<PlayerData> playerData,
               std::shared_ptr<IAdsController> adsController,
               std::shared_ptr<CoreDataModel> coreDataModel,
               di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
                   attribution,
               di::Optional<INetworkConnectionChecker> connectionChecker,
               di::Optional<IDateTimeNowProvider> dateTimeNowProvider);

    // Chosen on the test panel; only the test popup reads it.
    std::string CampaignPopupTestName;

    // The map button asks this each time it is enabled and on each campaign state signal while it
    // stays enabled. False closes the button and its timer.
    bool IsAnyRewardedCampaignAvailable() const;
    bool IsCurrentRewardedCampaignWatched() const;
    bool CanOpenPopupOnSessionSequence() const;
    bool CanOpenPopupOnMapSequence() const;
    // Empty with no campaign.
    ConsumableData GetCurrentRewardedConsumableData() const;
    // Descriptions also key the shipped presentation asset, where they are matched exactly, so a
    // change of spelling in the campaign document loses the texts and backgrounds.
    std::string GetCurrentRewardedCampaignDescription() const;
    std::string GetCurrentRewardedCampaignLocalizedHeaderKey() const;
    std::string GetCurrentRewardedCampaignLocalizedSloganKey() const;
    // An empty result is allowed: the map button's initializer then adds no background.
    engine::Ref<const engine::ObjectTemplate> GetCurrentMapCampaignBGObject() const;
    // The popup's counterpart of the map background, under the same rule for an empty result.
    engine::Ref<const engine::ObjectTemplate> GetCurrentPopupCampaignBGObject() const;
    // Gives a reference to the member, not a copy. Test it for a value before reading it, and copy
    // the campaign if it must survive a later change of the current one.
    const std::optional<UnlockableItemBase>& CurrentRewardedCampaign() const {
        return _currentRewardedCampaign;
    }
    // The controller keeps its share of the ownership; the caller must not delete this pointer or
    // hold it longer than the controller lives.
    const RewardedCampaignUnlockablesSystem* UnlockablesSystem() const {
        return _rewardedCampaignUnlockablesSystem.get();
    }

    std::int64_t RemainingTimeSeconds(std::int64_t value) const;
    std::int64_t RemainingTimeSecondsBasedUtc(std::int64_t value) const;
    std::int64_t GetActiveRewardedCampaignDuration() const;
    // The one method here marked override, so code that holds just the interface can ask about the
    // life banner without knowing this class.
    bool GetIsLifeBannerCampaignAvailable() const override;
    std::int64_t GetLifeBannerCampaignDuration() const;
    std::int64_t GetRewardedBannerLifeCountdownSec() const;

    void ControlAndInitActiveRewardedCampaign();
    // A second name for the same pass: calling it has exactly the effect of
    // ControlAndInitActiveRewardedCampaign.
    void InitializeRewardedCampaignController() { ControlAndInitActiveRewardedCampaign(); }
    // The caller hands in both the time and the campaign, so one reading of the clock can serve
    // the choice and the set-up alike.
    void InitCurrentAvailableRewardedCampaignData(const DateTime& now,
                                                  const UnlockableItemBase& campaign);
    void CurrentAvailableRewardedCampaignWatched();
    void CurrentAvailableRewardedCampaignFinishedActions();
    void CurrentAvailableRewardedBannerLifeWatched();
    void OnRewardedCampaignInoutComplete();
    void SendAttributionEvent(const std::string& description);
    void AttributionTokenTest(const std::string& token, const ConsumableData& consumableData);

  private:
    void FireEarn(const std::string& description, const ConsumableData& reward);

    // Each setter of this model raises its change event, even when the value stays the same, so
    // avoid writes that change nothing.
    std::shared_ptr<RewardedCampaignDataModel> _rewardedCampaignDataModel;
    std::shared_ptr<RewardedBannerDataModel> _rewardedBannerDataModel;
    std::shared_ptr<RewardedCampaignUnlockablesSystem> _rewardedCampaignUnlockablesSystem;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<IAdsController> _adsController;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IAttributionAnalyticsEvent> _attribution;
    // This pointer and the clock below it are null when the container has no binding for them.
    std::shared_ptr<INetworkConnectionChecker> _connectionChecker;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    // Empty until a campaign is chosen. It holds the campaign by value, so it does not depend on
    // the lifetime of the list the campaign came from.
    std::optional<UnlockableItemBase> _currentRewardedCampaign;
    // In Unix seconds and held in memory; 0 until it is set in this run.
    std::int64_t _currentRewardedCampaignUnixTimeSeconds = 0;
    // Starts true before any campaign is chosen, so true alone does not mean that
    // _currentRewardedCampaign has a value.
    bool _isCampaignActive = true;
    // Members are destroyed in reverse order, so these five subscriptions go before the campaign
    // and the dependencies above. Keep them last, so that their handlers are not left connected
    // while that state is torn down.
    Subscription adLoaded_;
    Subscription connection_;
    Subscription windowFinished_;
    Subscription watched_;
    Subscription lifeWatched_;
};

// On the campaign popup's view: every opening marks the popup shown and counts.
class RewardedCampaignOnPopupOpenDataActions : public engine::Behaviour {
  public:
    // Filled by field injection after construction, hence public, and null until then.
    std::shared_ptr<RewardedCampaignDataModel> _rewardedCampaignDataModel;
    PEV_INJECT_FIELDS(
        di::Field(&RewardedCampaignOnPopupOpenDataActions::_rewardedCampaignDataModel))

  protected:
    // Runs on each enabling of the view, so closing and reopening the popup counts again.
    void OnEnable() override;
};

}  // namespace pev
