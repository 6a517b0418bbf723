/*
 * Decides whether a rewarded campaign can be offered now, and grants its reward when the ad has
 * been watched. On construction it subscribes to its signals and picks the campaign of the day.
 * The current campaign and its end second are kept here, while the watched and popup-shown flags
 * live in the data model. State changes are announced with ControlRewardedCampaignState, fired
 * without arguments, so a listener has to ask the query methods for the result. The life banner is
 * a separate countdown with its own model, measured in UTC.
 */
#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"

#include <stdexcept>
#include <utility>

#include "foundation/logging/app_session_counter.h"
#include "foundation/player_data/transaction.h"
#include "live_features/rewarded_campaign/data/campaign_system_extensions.h"
#include "platform/base/composite_format.h"
#include "platform/base/date_time_offset.h"
#include "platform/base/device_clock.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/event_data.h"
#include "startup/signals/feature_signals.h"

namespace pev {

// Several collaborators may be null, and the body tests them before use. The subscriptions are
// stored in members, and their callbacks capture this. The campaign is picked last, when the
// handlers are already in place.
RewardedCampaignSystemController::RewardedCampaignSystemController(
    std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
    std::shared_ptr<RewardedBannerDataModel> rewardedBannerDataModel,
    std::shared_ptr<RewardedCampaignUnlockablesSystem> rewardedCampaignUnlockablesSystem,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<PlayerData> playerData,
    std::shared_ptr<IAdsController> adsController, std::shared_ptr<CoreDataModel> coreDataModel,
    di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
        attribution,
    di::Optional<INetworkConnectionChecker> connectionChecker,
    di::Optional<IDateTimeNowProvider> dateTimeNowProvider)
    : _rewardedCampaignDataModel(std::move(rewardedCampaignDataModel)),
      _rewardedBannerDataModel(std::move(rewardedBannerDataModel)),
      _rewardedCampaignUnlockablesSystem(std::move(rewardedCampaignUnlockablesSystem)),
      _signalBus(std::move(signalBus)),
      _playerData(std::move(playerData)),
      _adsController(std::move(adsController)),
      _coreDataModel(std::move(coreDataModel)),
      _attribution(std::move(attribution).Get()),
      _connectionChecker(std::move(connectionChecker).Get()),
      _dateTimeNowProvider(std::move(dateTimeNowProvider).Get()) {
    // An ad that becomes ready later may make the campaign offerable; the map button is told.
    if (_adsController && !_adsController->IsRewardedAdReady("")) {
        adLoaded_ = _adsController->OnRewardedAdLoaded().Subscribe([this] {
            if (_signalBus) _signalBus->Fire(ICampaignSystem::ControlRewardedCampaignState{});
        });
    }
    // The connection is the first rule of the offer; the map button hears when it changes.
    if (_connectionChecker) {
        connection_ = _connectionChecker->CanConnectChanged().Subscribe([this](bool) {
            if (_signalBus) _signalBus->Fire(ICampaignSystem::ControlRewardedCampaignState{});
        });
    }
    if (_signalBus) {
        windowFinished_ =
            _signalBus->Subscribe<ICampaignSystem::OnRewardedWhileActiveDurationTimerFinished>(
                [this](const auto&) { CurrentAvailableRewardedCampaignFinishedActions(); });
        watched_ = _signalBus->Subscribe<ICampaignSystem::OnRewardedCampaignWatched>(
            [this](const auto&) { CurrentAvailableRewardedCampaignWatched(); });
        lifeWatched_ = _signalBus->Subscribe<ICampaignSystem::OnRewardedBannerLifeWatched>(
            [this](const auto&) { CurrentAvailableRewardedBannerLifeWatched(); });
    }
    ControlAndInitActiveRewardedCampaign();
}

void RewardedCampaignSystemController::ControlAndInitActiveRewardedCampaign() {
    if (!_rewardedCampaignUnlockablesSystem) {
        _isCampaignActive = false;
        return;
    }
    auto [found, campaign] =
        _rewardedCampaignUnlockablesSystem->ControlAndGetDayForRewardedCampaignTuple();
    if (found && campaign) {
        InitCurrentAvailableRewardedCampaignData(DeviceClock::Now(), *campaign);
    } else {
        _isCampaignActive = false;
    }
}

// Needs a non-null unlockables system, which ControlAndInitActiveRewardedCampaign has checked
// before calling.
void RewardedCampaignSystemController::InitCurrentAvailableRewardedCampaignData(
    const DateTime& now, const UnlockableItemBase& campaign) {
    const std::int64_t finish = _rewardedCampaignUnlockablesSystem->GetRewardedCampaignFinishTime(
        now, campaign, RewardedCampaignUnlockablesSystem::YesterdayAndToday(now));
    _currentRewardedCampaign = campaign.Copy();
    _currentRewardedCampaignUnixTimeSeconds = finish;
    if (_rewardedCampaignDataModel) {
        auto& model = *_rewardedCampaignDataModel;
        // A new window is a new campaign: its popup has not been shown yet.
        if (model.LastUpdatedRewardedCampaignUnixSeconds() != finish &&
            model.IsCurrentCampaignPopupShown())
            model.SetIsCurrentCampaignPopupShown(false);
        // The end second identifies the window. It is stored after the popup flag has been
        // handled, since storing it first would make the comparison above see no change. With 1000
        // stored and a new end of 2000, the flag is cleared and 2000 is stored; the next start
        // inside the same window finds 2000 and leaves both alone.
        if (model.LastUpdatedRewardedCampaignUnixSeconds() != finish)
            model.SetLastUpdatedRewardedCampaignUnixSeconds(finish);
        if (model.CurrentCampaignDescription() != campaign.description)
            model.SetCurrentCampaignDescription(campaign.description);
    }
    if (_signalBus) _signalBus->Fire(ICampaignSystem::ControlRewardedCampaignState{});
}

// The rules of the offer, where the first one that fails ends the check. A missing collaborator
// here counts as a failed rule, and the session and level limits are inclusive: a player exactly
// at kMinLevel passes. Nothing is cached, so the answer can change between two calls when an ad or
// the connection goes.
bool RewardedCampaignSystemController::IsAnyRewardedCampaignAvailable() const {
    if (!_connectionChecker || !_connectionChecker->CanConnect()) return false;
    if (!_isCampaignActive) return false;
    if (AppSessionCounter::CurrentSession() < kMinSessionCount) return false;
    if (!_coreDataModel || _coreDataModel->CurrentLevel() < kMinLevel) return false;
    if (!_adsController || !_adsController->IsRewardedAdReady("")) return false;
    if (!_currentRewardedCampaign) return false;
    return !IsCurrentRewardedCampaignWatched();
}

bool RewardedCampaignSystemController::IsCurrentRewardedCampaignWatched() const {
    return _rewardedCampaignDataModel &&
           _rewardedCampaignDataModel->IsCurrentRewardedCampaignWatched();
}

bool RewardedCampaignSystemController::CanOpenPopupOnSessionSequence() const {
    return IsAnyRewardedCampaignAvailable() && _rewardedCampaignDataModel &&
           !_rewardedCampaignDataModel->IsCurrentCampaignPopupShown();
}

// Stricter than the session rule: it also stops once the popup counter reaches the limit. The
// session check has to come first because it tests the data model for null. With a limit of 3,
// counts 0 to 2 pass and 3 does not.
bool RewardedCampaignSystemController::CanOpenPopupOnMapSequence() const {
    return CanOpenPopupOnSessionSequence() &&
           _rewardedCampaignDataModel->GenericRewardedCampaignPopupCloseCounter() <
               kMapSequencePopupLimit;
}

ConsumableData RewardedCampaignSystemController::GetCurrentRewardedConsumableData() const {
    if (!_currentRewardedCampaign) return ConsumableData();
    return CampaignSystemExtensions::GetProductConsumableData(
        _currentRewardedCampaign->reward.guaranteed);
}

std::string RewardedCampaignSystemController::GetCurrentRewardedCampaignDescription() const {
    return _currentRewardedCampaign ? _currentRewardedCampaign->description : std::string();
}

// The description is the key for the texts and backgrounds, here and in the getters below; without
// a campaign they return empty values. The unlockables system is not tested for null, because the
// current campaign is set in InitCurrentAvailableRewardedCampaignData, which has already used it.
std::string RewardedCampaignSystemController::GetCurrentRewardedCampaignLocalizedHeaderKey() const {
    if (!_currentRewardedCampaign) return {};
    return _rewardedCampaignUnlockablesSystem->GetRewardedCampaignLocalizedHeaderKey(
        _currentRewardedCampaign->description);
}

std::string RewardedCampaignSystemController::GetCurrentRewardedCampaignLocalizedSloganKey() const {
    if (!_currentRewardedCampaign) return {};
    return _rewardedCampaignUnlockablesSystem->GetRewardedCampaignLocalizedSloganKey(
        _currentRewardedCampaign->description);
}

engine::Ref<const engine::ObjectTemplate>
RewardedCampaignSystemController::GetCurrentMapCampaignBGObject() const {
    if (!_currentRewardedCampaign) return {};
    return _rewardedCampaignUnlockablesSystem->GetCurrentCampaignMapButtonBg(
        _currentRewardedCampaign->description);
}

engine::Ref<const engine::ObjectTemplate>
RewardedCampaignSystemController::GetCurrentPopupCampaignBGObject() const {
    if (!_currentRewardedCampaign) return {};
    return _rewardedCampaignUnlockablesSystem->GetCurrentCampaignPopupBg(
        _currentRewardedCampaign->description);
}

// Uses local time, as the campaign's end was worked out from DeviceClock::Now(). The result is not
// clamped: an end of 1000 gives 60 at 940 and -10 at 1010.
std::int64_t RewardedCampaignSystemController::RemainingTimeSeconds(std::int64_t value) const {
    const DateTime now = _dateTimeNowProvider ? _dateTimeNowProvider->Now() : DeviceClock::Now();
    return value - UnixTimeSecondsOf(now);
}

// The UTC twin, for the life banner, whose end is stored from UtcNow. Keep an end together with
// the kind of clock it was made from.
std::int64_t RewardedCampaignSystemController::RemainingTimeSecondsBasedUtc(
    std::int64_t value) const {
    const DateTime now =
        _dateTimeNowProvider ? _dateTimeNowProvider->UtcNow() : DeviceClock::UtcNow();
    return value - UnixTimeSecondsOf(now);
}

std::int64_t RewardedCampaignSystemController::GetActiveRewardedCampaignDuration() const {
    return RemainingTimeSeconds(_currentRewardedCampaignUnixTimeSeconds);
}

// The end second itself is already outside: with 1600 stored, the banner is available at 1599 and
// not at 1600.
bool RewardedCampaignSystemController::GetIsLifeBannerCampaignAvailable() const {
    return _rewardedBannerDataModel &&
           DeviceClock::UtcNow().ToUnixSeconds() <
               _rewardedBannerDataModel->LastUpdatedRewardedLifeBannerUnixTimeSeconds();
}

std::int64_t RewardedCampaignSystemController::GetLifeBannerCampaignDuration() const {
    if (!_rewardedBannerDataModel) return 0;
    return RemainingTimeSecondsBasedUtc(
        _rewardedBannerDataModel->LastUpdatedRewardedLifeBannerUnixTimeSeconds());
}

std::int64_t RewardedCampaignSystemController::GetRewardedBannerLifeCountdownSec() const {
    return _rewardedCampaignUnlockablesSystem
               ? _rewardedCampaignUnlockablesSystem->GetRewardedBannerLifeCountdownSec()
               : 0;
}

void RewardedCampaignSystemController::CurrentAvailableRewardedCampaignWatched() {
    // Two senders fire the watch signal; only the first watch of a live campaign pays.
    if (!_currentRewardedCampaign || !_isCampaignActive) {
        engine::Debug::LogWarning(kNoCampaign);
        return;
    }
    const std::string description = _currentRewardedCampaign->description;
    if (IsCurrentRewardedCampaignWatched()) {
        engine::Debug::LogWarning(Format(kAlreadyWatched, description));
        return;
    }
    // Goes out before the grant, so the attribution event has been sent even if the transaction is
    // then refused.
    SendAttributionEvent(description);
    const ConsumableData reward = GetCurrentRewardedConsumableData();
    // A refusal returns with the watched flag unset, so a later watch signal can still pay.
    if (!_playerData ||
        !Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(reward)) {
        engine::Debug::LogWarning(Format(kRefused, description));
        return;
    }
    // In the same turn as the grant, so both land in one save group.
    if (_rewardedCampaignDataModel)
        _rewardedCampaignDataModel->SetIsCurrentRewardedCampaignWatched(true);
    // Reached after the commit, so a refused grant reports no earning. The state signal comes
    // after the watched flag is set, so a listener that asks then finds the campaign watched.
    FireEarn(description, reward);
    if (_signalBus) _signalBus->Fire(ICampaignSystem::ControlRewardedCampaignState{});
}

void RewardedCampaignSystemController::CurrentAvailableRewardedCampaignFinishedActions() {
    // Cleared before the signal, so a listener that asks IsAnyRewardedCampaignAvailable gets false
    // whatever the flags in the model say. Those are reset afterwards.
    _isCampaignActive = false;
    if (_signalBus) _signalBus->Fire(ICampaignSystem::ControlRewardedCampaignState{});
    if (_rewardedCampaignDataModel) {
        _rewardedCampaignDataModel->SetIsCurrentCampaignPopupShown(false);
        _rewardedCampaignDataModel->SetIsCurrentRewardedCampaignWatched(false);
    }
}

void RewardedCampaignSystemController::CurrentAvailableRewardedBannerLifeWatched() {
    SendAttributionEvent(kOutLivesDescription);
    if (!_rewardedBannerDataModel) return;
    // The end is now plus the countdown: watched at 1000 with a countdown of 600 seconds, the
    // banner runs until 1600. Watching again replaces the end and does not add to what is left.
    _rewardedBannerDataModel->SetLastUpdatedRewardedLifeBannerUnixTimeSeconds(
        DeviceClock::UtcNow().ToUnixSeconds() + GetRewardedBannerLifeCountdownSec());
}

void RewardedCampaignSystemController::OnRewardedCampaignInoutComplete() {
    if (_signalBus) _signalBus->Fire(ICampaignSystem::OnRewardedCampaignInoutAnimationFinish{});
}

void RewardedCampaignSystemController::SendAttributionEvent(const std::string& description) {
    if (!_attribution) return;
    const std::string token = _attribution->TokenCollection().GetRewardedCampaignToken(description);
    _attribution->SendEvent(EventData(token));
    if (token.empty()) engine::Debug::LogException(std::runtime_error(token + kEmptyToken));
}

// Sends the attribution event, grants and reports as a watch does, with the given token standing
// in for the campaign description in the lookup and the source. It needs no current campaign and
// neither reads nor sets the watched flag.
void RewardedCampaignSystemController::AttributionTokenTest(const std::string& token,
                                                            const ConsumableData& consumableData) {
    SendAttributionEvent(token);
    if (!_playerData ||
        !Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(consumableData))
        return;
    FireEarn(token, consumableData);
}

void RewardedCampaignSystemController::FireEarn(const std::string& description,
                                                const ConsumableData& reward) {
    if (!_signalBus) return;
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
    earned.Source = std::string(kSource) + description;
    earned.ConsumableData = reward.Copy();
    _signalBus->Fire(earned);
}

// Enabling the popup counts as showing it: the flag keeps the session and map sequences from
// opening it again until it is reset. Despite its name, the counter goes up here, on opening, by
// one per enabling, and the map sequence compares it with its limit.
void RewardedCampaignOnPopupOpenDataActions::OnEnable() {
    if (!_rewardedCampaignDataModel) return;
    _rewardedCampaignDataModel->SetIsCurrentCampaignPopupShown(true);
    _rewardedCampaignDataModel->SetGenericRewardedCampaignPopupCloseCounter(
        _rewardedCampaignDataModel->GenericRewardedCampaignPopupCloseCounter() + 1);
}

}  // namespace pev
