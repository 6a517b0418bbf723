/*
 * Decides at its turn in the chain whether the campaign popup opens, and holds the coroutine until
 * that popup closes. A rise in the interstitial count arms canRemoveAds_, Tick then also asks
 * RemoveAds, and the close event sets canPass_, which ends the wait. With no popup to show,
 * canPass_ is set at once.
 */
#include "purchases/remove_ads/tick_remove_ads.h"

#include <utility>

#include "platform/engine/debug.h"
#include "ui/popup/popup.h"

namespace pev {

void TickRemoveAds::Construct(std::shared_ptr<PopupManager> popupManager,
                              std::shared_ptr<CoreDataModel> coreDataModel,
                              std::shared_ptr<RemoveAds> removeAds,
                              std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel,
                              std::shared_ptr<InterstitialShownModel> interstitialShownModel) {
    _popupManager = std::move(popupManager);
    _coreDataModel = std::move(coreDataModel);
    _removeAds = std::move(removeAds);
    _removeAdsDataModel = std::move(removeAdsDataModel);
    _InterstitialShownModel = std::move(interstitialShownModel);
    // The step exists from the level's start, so this sees every interstitial of the level.
    if (_InterstitialShownModel) {
        _countChanged = _InterstitialShownModel->OnChanged(
            [this](InterstitialShownModel& updated, const InterstitialShownModel& old) {
                // Just a rise counts: 4 to 5 arms the step, while a change that leaves the count
                // alone or lowers it does not.
                if (updated.ShownInterstitialCount() > old.ShownInterstitialCount())
                    canRemoveAds_ = true;
            });
    }
}

void TickRemoveAds::InitTick() {
    canPass_ = false;
    canRemoveAds_ = false;
}

void TickRemoveAds::OnDestroy() {
    _countChanged.Reset();
    _popupClosed.Reset();
}

engine::Routine TickRemoveAds::Tick() {
    canPass_ = false;
    const int level = _coreDataModel ? _coreDataModel->CurrentLevel() : 1;
    // Level 199 still gets 3, level 200 gets 5; a missing core model counts as level 1.
    frequency_ = level < MaxCampaignLevel ? 3 : 5;
    if (_removeAds && _removeAds->Initializer())
        _removeAds->Initializer()->SetShowAfterEveryXInterstitialShown(frequency_);

    Popup* popup = nullptr;
    // Tick does not clear canRemoveAds_, so a second run in the same level needs no fresh
    // interstitial for this part of the test.
    if (_removeAds && _removeAds->CanShowRemoveAdsTickPopup() && canRemoveAds_ && _popupManager) {
        popup = _popupManager->GetPopupWithGiveName(RemoveAdsPopup);
        // A popup that cannot open can never close: waiting would hold the chain for good.
        if (!popup) engine::Debug::LogError(kNoPopup, this);
    }
    if (popup) {
        // One subscription per run, so a second loss in the same level waits as the first.
        _popupClosed = _popupManager->PopupClosed().Subscribe([this](Popup* closed) {
            if (closed && closed->name() == RemoveAdsPopup) {
                canPass_ = true;
                _popupClosed.Reset();
            }
        });
        // The close handler is already in place here, so a close raised during the opening is not
        // missed.
        _popupManager->OpenPopup(popup, true);
        // The setter notifies even for an unchanged value, so the flag is written just the first
        // time.
        if (_removeAdsDataModel && !_removeAdsDataModel->FirstTimePopupShown())
            _removeAdsDataModel->SetFirstTimePopupShown(true);
    } else {
        canPass_ = true;
        _popupClosed.Reset();
    }
    while (!canPass_) co_yield nullptr;
    if (_popupManager) _popupManager->CloseBackground();
}

}  // namespace pev
