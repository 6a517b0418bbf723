/*
 * Runs the two-step rewarded continue around one flag, FirstRewardedWatch. The first paid ad sets
 * the flag and swaps the bars; from then on both a paid and a failed ad end in
 * FirePlayOnSuccessEvent, with the full or the small amount. A failure before that raises the
 * claim-fail event and leaves the step as it was. Derived managers supply the amounts, the popup
 * names and the signal.
 */
#include "levelend/play_on/play_on_rewarded_managers.h"

#include <utility>

#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

PlayOnRewardedManagerVared3ABase::PlayOnRewardedManagerVared3ABase(
    std::string stepOneTag, std::string stepTwoTag,
    std::shared_ptr<IRewardedAdsRemoteConfigManager> rewardedAds,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<pev::PopupManager> popupManager,
    std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel)
    : _rewardedAds(std::move(rewardedAds)),
      _signalBus(std::move(signalBus)),
      _popupManager(std::move(popupManager)),
      _playOnCommonDataModel(std::move(playOnCommonDataModel)),
      _stepOneRewardedTag(std::move(stepOneTag)),
      _stepTwoRewardedTag(std::move(stepTwoTag)) {}

// A missing service, entry or model counts as no. The counter passes at 1 and stops the offer at
// 2.
bool PlayOnRewardedManagerVared3ABase::CanShowRewarded() const {
    const RewardedAdsWithDeeplink* entry = _rewardedAds ? _rewardedAds->CurrentEntry() : nullptr;
    if (entry == nullptr || !entry->PlayOnRewardedActive) return false;
    if (!_playOnCommonDataModel || !_playOnCommonDataModel->HasPlayerGetFreePlayOn()) return false;
    return _playOnCommonDataModel->GameFailCount() < 2;
}

void PlayOnRewardedManagerVared3ABase::OnClaimReward() {
    // Step() is read before the flag changes, so the first paid ad logs 1 and the second logs 2.
    engine::Debug::Log(kSuccessLog + std::to_string(Step()));
    if (FirstRewardedWatch) {
        if (SendsAttributionEvent()) _attributionEvent.Invoke(2);
        FirePlayOnSuccessEvent(FullContinue());
        return;
    }
    if (SendsAttributionEvent()) _attributionEvent.Invoke(1);
    // Set before the popups change, so that RewardedTag() already gives the step-two tag when the
    // new bar asks for it.
    FirstRewardedWatch = true;
    const std::string stepTwo = StepTwoPopupName();
    if (_popupManager)
        _popupManager->CloseThenOpenPopup(PlayOnPopupName(), stepTwo, StepTwoWithBackground());
}

// For an out-of-space loss, a failure at step one gives nothing, while one at step two still gives
// 4 spaces.
void PlayOnRewardedManagerVared3ABase::OnClaimFail() {
    engine::Debug::Log(kFailLog + std::to_string(Step()));
    if (FirstRewardedWatch) {
        // A failed second ad still continues the level.
        FirePlayOnSuccessEvent(SmallContinue());
        return;
    }
    _onRewardedClaimFail.Invoke();
}

// An empty popup name falls back to kDefaultPopup, so PlayOnPopupName() has a bar to name for
// closing.
PlayOnRewardedManager::PlayOnRewardedManager(
    std::string stepOneTag, std::string stepTwoTag, std::string playOnPopupName,
    std::shared_ptr<IRewardedAdsRemoteConfigManager> rewardedAds,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<pev::PopupManager> popupManager,
    std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
    std::shared_ptr<HardLevelPlayOnRewardedVariant> playOnRewardedVariant)
    : PlayOnRewardedManagerVared3ABase(std::move(stepOneTag), std::move(stepTwoTag),
                                       std::move(rewardedAds), std::move(signalBus),
                                       std::move(popupManager), std::move(playOnCommonDataModel)),
      _playOnPopupName(playOnPopupName.empty() ? std::string(kDefaultPopup)
                                               : std::move(playOnPopupName)),
      _playOnRewardedVariant(std::move(playOnRewardedVariant)) {}

// The bus is used without a null check, so the manager must be built with one.
void PlayOnRewardedManager::FirePlayOnSuccessEvent(int amount) {
    _signalBus->Fire(SignalPlayOnSuccessWithRewarded{amount});
}

// The variant picks the name for the current level; without one the normal popup serves.
std::string PlayOnRewardedManager::StepTwoPopupName() {
    return _playOnRewardedVariant ? _playOnRewardedVariant->SetLevelString()
                                  : HardLevelPlayOnRewarded::normalPopup;
}

}  // namespace pev
