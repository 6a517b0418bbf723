/*
 * Opens the campaign popup and holds one callback until the visit is over. Open subscribes to the
 * watch, flight and close events; their handlers set flags, and TryFinish decides from those flags
 * whether to run the callback. Release drops the callback and the subscriptions together, so it
 * both ends a finished wait and cancels a running one.
 */
#include "live_features/rewarded_campaign/sequence/rewarded_campaign_popup_wait.h"

#include <utility>

#include "live_features/rewarded_campaign/map/rewarded_campaign_map_button.h"
#include "platform/engine/debug.h"
#include "startup/signals/feature_signals.h"

namespace pev {

RewardedCampaignPopupWait::RewardedCampaignPopupWait(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<RewardedCampaignDataModel> dataModel, std::shared_ptr<di::SignalBus> signalBus)
    : _popupManager(std::move(popupManager)),
      _dataModel(std::move(dataModel)),
      _signalBus(std::move(signalBus)) {}

// A wait still running is replaced: its callback is dropped without a call.
void RewardedCampaignPopupWait::Open(std::function<void()> onDone) {
    Release();
    onDone_ = std::move(onDone);
    watched_ = flightEnded_ = closed_ = false;
    if (_signalBus) {
        watchedSubscription_ = _signalBus->Subscribe<ICampaignSystem::OnRewardedCampaignWatched>(
            [this](const auto&) { watched_ = true; });
        flightSubscription_ =
            _signalBus->Subscribe<ICampaignSystem::OnRewardedCampaignInoutAnimationFinish>(
                [this](const auto&) {
                    flightEnded_ = true;
                    TryFinish();
                });
    }
    Popup* popup = _popupManager
                       ? _popupManager->GetPopupWithGiveName(RewardedCampaignPopupNames::kPopup)
                       : nullptr;
    if (popup) {
        closedSubscription_ =
            _popupManager->PopupClosed().Subscribe([this](Popup* p) { OnPopupClosed(p); });
        _popupManager->OpenPopup(popup, true);
    }
    if (!popup || !_popupManager->IsPopupInStack(popup)) {
        engine::Debug::LogError(kNotOpened);
        // Release clears onDone_, so the callback is moved out first and runs last, when it may
        // release or reopen this wait.
        auto done = std::move(onDone_);
        Release();
        if (done) done();
        return;
    }
    if (_dataModel) _dataModel->SetIsCurrentCampaignPopupShown(true);
}

void RewardedCampaignPopupWait::OnPopupClosed(Popup* popup) {
    if (!_popupManager ||
        popup != _popupManager->GetPopupWithGiveName(RewardedCampaignPopupNames::kPopup))
        return;
    closed_ = true;
    TryFinish();
}

void RewardedCampaignPopupWait::TryFinish() {
    // After a watched ad the close alone is not enough: whichever of close and flight end comes
    // second gets past this line.
    if (!closed_ || (watched_ && !flightEnded_)) return;
    auto done = std::move(onDone_);
    Release();
    if (done) done();
}

void RewardedCampaignPopupWait::Release() {
    onDone_ = nullptr;
    watchedSubscription_.Reset();
    flightSubscription_.Reset();
    closedSubscription_.Reset();
}

}  // namespace pev
