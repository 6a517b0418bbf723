/*
 * Carries out the claim tap after a purchase: StartActions closes the popups first and then, on
 * the map scene only, lets the kind's PlayInOut run, which can send the bought package flying
 * through FlyPurchasedContents.
 */
#include "offers/views/common/offers_claim_actions.h"

#include "platform/engine/debug.h"
#include "startup/scenes/scene_listener.h"

namespace pev {

void OffersAfterPurchaseCompletePopupClaimButtonClick::StartActions() {
    ClosePopup();
    if (SceneListener::ActiveSceneName() == kMapScene) PlayInOut();
}

void OffersAfterPurchaseCompletePopupClaimButtonClick::ClosePopup() {
    CloseEveryPopup();
    if (auto* slider = services_.sliderMenuController.Get()) slider->SlideScreen(kMapPage);
}

void OffersAfterPurchaseCompletePopupClaimButtonClick::CloseEveryPopup() {
    if (services_.popupManager) services_.popupManager->CloseAllPopups();
}

void OffersAfterPurchaseCompletePopupClaimButtonClick::FlyPurchasedContents(
    std::function<void()> onEnded) {
    const auto& carrier = services_.currentInAppDataCarrier;
    // Works on its own copy of the package; a missing carrier or empty data gives a default
    // ConsumableData instead.
    ConsumableData rewards = carrier && carrier->Data ? carrier->Data->Copy() : ConsumableData();
    auto& references = services_.controllerReferences;
    Flight* flight = services_.defaultInOutController.Get();
    // With no flight to update the display copy, it is synchronized here, if all three references
    // exist. The end action runs either way, so a kind waiting on it still continues.
    if (!flight) {
        engine::Debug::LogError(kNoFlight);
        if (references && references->PlayerDataSynchronizer && references->UIPlayerData &&
            references->PlayerData)
            references->PlayerDataSynchronizer->Synchronize(*references->UIPlayerData,
                                                            *references->PlayerData);
        if (onEnded) onEnded();
        return;
    }
    flight->StartInoutSequence(rewards, engine::Vector3{0, 0, 0}, onEnded, references,
                               std::string(), kLayerOrder);
}

}  // namespace pev
