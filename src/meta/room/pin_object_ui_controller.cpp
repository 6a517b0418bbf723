/*
 * Shows and hides the pin and its green circle in answer to room signals. Construct binds each
 * signal to one of two handlers: entering decoration or the preview, and ending a preview quest
 * inspection, enable the pin, while the rest disable it. Stars are counted at the moment of
 * enabling, so a later change in the balance shows at the next enabling signal.
 */
#include "meta/room/pin_object_ui_controller.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "meta/room/quest_variations_controller.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void PinObjectUIController::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                      std::shared_ptr<PlayerData> playerData) {
    _signalBus = std::move(signalBus);
    _playerData = std::move(playerData);
    // Dropping the old subscriptions first keeps a repeated Construct from handling signals twice.
    // The handlers capture this, which is why OnDestroy clears them too.
    subscriptions_.Clear();
    if (!_signalBus) return;
    auto& bus = *_signalBus;
    auto enable = [this](const auto&) { EnablePinObject(); };
    auto disable = [this](const auto&) { DisablePinObject(); };
    subscriptions_.Add(bus.Subscribe<IConceptEvents::DecorationInspectStarted>(enable));
    subscriptions_.Add(bus.Subscribe<IConceptEvents::QuestInspectStarted>(disable));
    subscriptions_.Add(bus.Subscribe<IConceptEvents::DecorationInspectCompleted>(disable));
    subscriptions_.Add(bus.Subscribe<IConceptEvents::QuestInspectCompleted>(disable));
    subscriptions_.Add(bus.Subscribe<IConceptPreviewEvent::ConceptPreviewStarted>(enable));
    subscriptions_.Add(
        bus.Subscribe<IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted>(enable));
    subscriptions_.Add(
        bus.Subscribe<IConceptPreviewEvent::ConceptPreviewCloseButtonPressed>(disable));
    subscriptions_.Add(
        bus.Subscribe<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>(disable));
}

void PinObjectUIController::EnablePinObject() {
    // A variation other than 0 means the quest is decorated; returning here leaves the pin and
    // circle as they were.
    if (!_questVariationsController || _questVariationsController->CurrentVariationIndex() != 0)
        return;
    if (_pinObject) _pinObject->SetActive(true);
    const Quest* quest = _questVariationsController->Quest();
    std::int64_t stars = 0;
    if (_playerData) {
        if (auto item = _playerData->ConsumableData().Item(ConsumableNames::MetaCurrency))
            stars = item->Amount();
    }
    // A price of 3 lights the circle at 3 stars but not at 2. Without player data or a star item
    // the count stays 0.
    if (_greenCircle) _greenCircle->SetActive(quest && stars >= quest->RequiredStar);
}

void PinObjectUIController::DisablePinObject() {
    if (_pinObject) _pinObject->SetActive(false);
    if (_greenCircle) _greenCircle->SetActive(false);
}

}  // namespace pev
