/*
 * Reacts to the confirm tap on a purchase-complete popup, in two variants that differ in how the
 * bought rewards reach the display copy of the player data. The first synchronizes that copy
 * straight away, then picks the next popup from two facts: whether the remove-ads popup is in the
 * stack and whether the game is lost. The second closes the popups, slides to the map page and
 * passes a copy of the rewards to a flight controller, or synchronizes as the first does when it
 * has none. Both rely on Construct having filled their members before a tap arrives.
 */
#include "purchases/popups/purchase_complete_button_listener.h"

#include <functional>
#include <utility>

#include "platform/engine/debug.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

void PurchaseCompleteButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager, std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
    di::Optional<IHardLevelRetryVariant> retryVariant,
    di::Optional<GameStateManager> gameStateManager, std::shared_ptr<di::SignalBus> signalBus) {
    _popupManager = std::move(popupManager);
    _playerData = std::move(playerData);
    _uiPlayerData = std::move(uiPlayerData).Get();
    _playerDataSynchronizer = std::move(playerDataSynchronizer);
    _retryVariant = std::move(retryVariant).Get();
    // A scene component: held weakly, as every engine object.
    _gameStateManager = engine::Ref<GameStateManager>(gameStateManager.Get().get());
    _signalBus = std::move(signalBus);
}

// Searches the whole stack by name, so a popup buried under others is found too; null entries are
// skipped. It uses _popupManager unchecked, so a caller has to test that pointer first.
bool PurchaseCompleteButtonListener::IsInStack(const std::string& popupName) const {
    for (const auto& popup : _popupManager->PopupStack())
        if (popup && popup->name() == popupName) return true;
    return false;
}

void PurchaseCompleteButtonListener::OnClickListener() {
    if (_signalBus) _signalBus->Fire(PevSignalPurchaseCompleteEvent{});
    // The signal and this step come before the popup manager check, so the display copy is updated
    // even when no popup can be closed.
    if (_playerDataSynchronizer && _uiPlayerData && _playerData)
        _playerDataSynchronizer->Synchronize(*_uiPlayerData, *_playerData);
    if (!_popupManager) return;
    if (IsInStack(removeAdsPopupName)) {
        auto* state = _gameStateManager.Get();
        // A missing game state counts as not lost: everything closes and no retry popup opens.
        if (!state || state->CurrentGameState != GameState::Lose) {
            _popupManager->CloseAllPopups();
            return;
        }
        if (_retryVariant) retryPopupName = _retryVariant->SetLevelString(retryPopupName);
        Popup* active = _popupManager->ActivePopup();
        if (!active || active->name() == removeAdsPopupName) {
            _popupManager->CloseThenOpenPopupAdditively(removeAdsPopupName, retryPopupName);
            return;
        }
        // This popup lies over the campaign: the campaign goes where it lies, then this one
        // gives way to the retry popup over the lost level.
        _popupManager->ClosePopupWhereItLies(removeAdsPopupName);
        // Uses the pointer read before the campaign was closed, so the popup to replace does not
        // depend on what is active by now.
        _popupManager->CloseThenOpenPopupAdditively(
            active, _popupManager->GetPopupWithGiveName(retryPopupName));
        return;
    }
    if (Popup* active = _popupManager->ActivePopup()) _popupManager->ClosePopup(active, false);
}

void PurchaseCompleteWithInOutButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    di::Optional<SliderMenuController> sliderMenuController,
    di::Optional<InOutControllerReferences> inOutControllerReferences,
    di::WithId<"CurrentInAppRewards", std::shared_ptr<Rewards>> carrier) {
    _popupManager = std::move(popupManager);
    _sliderMenuController = engine::Ref<SliderMenuController>(sliderMenuController.Get().get());
    _inOutControllerReferences = std::move(inOutControllerReferences).Get();
    _currentInAppDataCarrier = std::move(carrier).Get();
}

void PurchaseCompleteWithInOutButtonListener::OnClickListener() {
    // Everything this needs is copied first: closing the popups destroys this button.
    engine::Ref<InOutController<ConsumableData>> controller = multipleInOutController;
    auto references = _inOutControllerReferences;
    // A missing carrier or reward set gives an empty set rather than a stop, so the flight still
    // starts.
    ConsumableData rewards = _currentInAppDataCarrier && _currentInAppDataCarrier->Data
                                 ? _currentInAppDataCarrier->Data->Copy()
                                 : ConsumableData();
    engine::Ref<SliderMenuController> pager = _sliderMenuController;
    if (_popupManager) _popupManager->CloseAllPopups();
    if (auto* slider = pager.Get()) slider->SlideScreen(kMapPage);
    // With no controller nothing flies into the bars to commit the rewards, so the whole display
    // copy is synchronized here instead.
    if (!controller) {
        engine::Debug::LogError(kNoController);
        if (references && references->PlayerDataSynchronizer && references->UIPlayerData &&
            references->PlayerData)
            references->PlayerDataSynchronizer->Synchronize(*references->UIPlayerData,
                                                            *references->PlayerData);
        return;
    }
    // Left empty: this listener has nothing to run when the sequence ends.
    std::function<void()> onEnded;
    controller->StartInoutSequence(rewards, engine::Vector3{0, 0, 0}, onEnded, references,
                                   std::string(), kLayerOrder);
}

}  // namespace pev
