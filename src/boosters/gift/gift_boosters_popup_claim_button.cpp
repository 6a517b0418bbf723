/*
 * Claims the gift in two stages: the tap handler checks its conditions and starts a routine on a
 * shared runner, then the routine closes the popup, locks the map buttons and starts the flight.
 * The flight starts from a position cached in OnEnable, or from the origin if none was cached.
 */
#include "boosters/gift/gift_boosters_popup_claim_button.h"

#include <functional>
#include <string>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {

void GiftBoostersPopupClaimButton::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    engine::Ref<CoroutineRunner> coroutineRunner,
    engine::Ref<MapButtonsActivator> mapButtonsActivator,
    engine::Ref<MapButtonDeactivator> mapButtonDeactivator) {
    _popupManager = std::move(popupManager);
    _inOutControllerReferences = std::move(inOutControllerReferences);
    _coroutineRunner = coroutineRunner;
    _mapButtonActivator = mapButtonsActivator;
    _mapButtonDeactivator = mapButtonDeactivator;
}

void GiftBoostersPopupClaimButton::OnEnable() {
    // The position is taken on the first enable that finds the popup's scene object and is not
    // overwritten by later ones.
    if (_positionCached || !giftBoostersPopup || !giftBoostersPopup->ObjectInScene) return;
    _positionCache = giftBoostersPopup->ObjectInScene->transform()->position();
    _positionCached = true;
}

void GiftBoostersPopupClaimButton::OnClickListener() {
    PopupManagerOnPopupClosed(giftBoostersPopup.Get());
}

void GiftBoostersPopupClaimButton::PopupManagerOnPopupClosed(Popup* popup) {
    // Popups are matched by name, not by pointer, so another instance with the same name is
    // accepted too.
    if (!popup || !giftBoostersPopup || popup->name() != giftBoostersPopup->name()) return;
    // A second tap while the popup closes would fly the gift twice.
    if (_claimed) return;
    // Checked before _claimed is set, so a tap without a runner leaves the gift claimable by a
    // later tap.
    if (!_coroutineRunner) {
        engine::Debug::LogError("Gift claim without a routine runner");
        return;
    }
    _claimed = true;
    _coroutineRunner->TryStartCoroutine(ClaimRoutine());
}

// Runs on the shared runner: the popup, and this button with it, goes away meanwhile, so the
// routine works on copies.
engine::Routine GiftBoostersPopupClaimButton::ClaimRoutine() {
    auto popupManager = _popupManager;
    engine::Ref<Popup> popup = giftBoostersPopup;
    auto references = _inOutControllerReferences;
    engine::Ref<MapButtonsActivator> activator = _mapButtonActivator;
    engine::Ref<MapButtonDeactivator> deactivator = _mapButtonDeactivator;
    engine::Ref<InOutController<ConsumableData>> controller = inOutController;
    const engine::Vector3 start = _positionCache;
    // Without a tutorial step the gift is empty, yet the popup still closes and the flight still
    // starts.
    auto gift = std::make_shared<ConsumableData>(
        tutorialStepGiftConsumables ? tutorialStepGiftConsumables->GiftToShow().Copy()
                                    : ConsumableData{});

    if (popupManager && popup) {
        engine::Coroutine closing = popupManager->ClosePopup(popup.Get(), false);
        if (closing) co_yield closing;
    }
    // Captures the activator alone, so the callback needs neither this button nor the routine's
    // frame.
    std::function<void()> onEnded = [activator] {
        if (activator) activator->ActivateButtons();
    };
    if (deactivator) deactivator->DeactivateButtons();
    // The buttons are locked by now, so this early exit must run onEnded itself or the map would
    // stay locked.
    if (!controller) {
        engine::Debug::LogError("Gift claim without a flight controller");
        onEnded();
        co_return;
    }
    controller->StartInoutSequence(*gift, start, onEnded, references, std::string(), kLayerOrder);
}

}  // namespace pev
