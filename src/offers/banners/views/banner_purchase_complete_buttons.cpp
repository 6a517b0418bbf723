/*
 * Handles the claim click after a banner purchase, for play-on banners and for life banners. Both
 * synchronize the two player data objects first. The play-on claim then marks the banner as bought
 * and fires a signal with the amount granted, while the life claim closes the active popup.
 */
#include "offers/banners/views/banner_purchase_complete_buttons.h"

#include <utility>

#include "startup/signals/match3d_signals.h"

namespace pev {

void PlayOnBannersPurchaseCompleteButtonListener::Construct(
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<BannersDataModel> bannersDataModel,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<PlayerData> playerData,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData) {
    _signalBus = std::move(signalBus);
    _bannersDataModel = std::move(bannersDataModel);
    // The id keeps this PlayerData apart from the plain one, which has the same type.
    _uiPlayerData = std::move(uiPlayerData).Get();
    _playerData = std::move(playerData);
    _playerDataSynchronizer = std::move(playerDataSynchronizer);
    _levelEndDataVared3A = std::move(levelEndData).Get();
}

void PlayOnBannersPurchaseCompleteButtonListener::OnClickListener() {
    if (_playerDataSynchronizer && _uiPlayerData && _playerData)
        _playerDataSynchronizer->Synchronize(*_uiPlayerData, *_playerData);
    // Set before the signal, so its handlers already find the banner bought.
    // GetCurrentBannerTypeModel reads this flag to choose the high price.
    if (_bannersDataModel && !_bannersDataModel->IsBought()) _bannersDataModel->SetIsBought(true);
    if (!_signalBus) return;
    // Missing level end data counts as a timeout: a full bar sends 7, anything else sends 60.
    const bool outOfSpace = _levelEndDataVared3A && _levelEndDataVared3A->Data &&
                            _levelEndDataVared3A->Data->IsOutOfSpace;
    if (outOfSpace)
        _signalBus->Fire(PevSignalPlayOnBannerPurchaseSuccessOutOfMoves{kWithSpace});
    else
        _signalBus->Fire(PevSignalPlayOnBannerPurchaseSuccessTimeout{kWithTime});
}

void InGameBannersLifeBannerPurchaseCompleteButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<PlayerData> playerData,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer) {
    _popupManager = std::move(popupManager);
    _uiPlayerData = std::move(uiPlayerData).Get();
    _playerData = std::move(playerData);
    _playerDataSynchronizer = std::move(playerDataSynchronizer);
}

void InGameBannersLifeBannerPurchaseCompleteButtonListener::OnClickListener() {
    if (_playerDataSynchronizer && _uiPlayerData && _playerData)
        _playerDataSynchronizer->Synchronize(*_uiPlayerData, *_playerData);
    if (!_popupManager) return;
    // With no active popup there is nothing to close, and the click ends after the
    // synchronization.
    if (Popup* active = _popupManager->ActivePopup()) _popupManager->ClosePopup(active, false);
}

}  // namespace pev
