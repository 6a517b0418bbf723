/*
 * Switches the map button between two icons and decides whether its ready effect plays. Inspect
 * mode and tutorial signals swap the icons. Start and the return to the default icon both go
 * through SetDefaultIconUI to CheckReady, which compares the room's open quests with the star
 * balance. When no room is loaded yet, that check waits for ConceptStarted on a subscription of
 * its own, which CheckReady then drops.
 */
#include "meta/screen/decoration_meta_button_controller.h"

#include "foundation/player_data/consumable_names.h"
#include "meta/room/quest_variations_controller.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void DecorationMetaButtonController::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                               engine::Ref<ConceptLoader> conceptLoader,
                                               std::shared_ptr<PlayerData> playerData) {
    _signalBus = std::move(signalBus);
    _conceptLoader = conceptLoader;
    _playerData = std::move(playerData);
    subscriptions_.Add(_signalBus->Subscribe<IConceptEvents::DecorationInspectStarted>(
        [this] { ChangeButtonIconToDecor(); }));
    subscriptions_.Add(_signalBus->Subscribe<IConceptEvents::DecorationInspectCompleted>(
        [this] { ChangeButtonIconToDefault(); }));
    subscriptions_.Add(_signalBus->Subscribe<IConceptEvents::DecorationTutorialFinished>(
        [this] { ChangeButtonIconToDefault(); }));
}

void DecorationMetaButtonController::Start() {
    SetDefaultIconUI();
}

void DecorationMetaButtonController::OnDestroy() {
    subscriptions_.Clear();
    // The wait for a room is not in the bag, so it needs its own reset.
    _conceptStarted.Reset();
}

void DecorationMetaButtonController::ChangeButtonIconToDecor() {
    if (_homeObject) _homeObject->SetActive(true);
    if (_brushObject) _brushObject->SetActive(false);
    // In inspect mode the effect is off whatever the balance.
    SetReadyLook(false);
}

void DecorationMetaButtonController::ChangeButtonIconToDefault() {
    if (_homeObject) _homeObject->SetActive(false);
    if (_brushObject) _brushObject->SetActive(true);
    SetDefaultIconUI();
}

void DecorationMetaButtonController::SetDefaultIconUI() {
    const bool hasRoom = _conceptLoader && _conceptLoader->ConceptController();
    if (hasRoom) {
        CheckReady();
    } else if (!_conceptStarted.Active() && _signalBus) {
        _conceptStarted =
            _signalBus->Subscribe<IConceptEvents::ConceptStarted>([this] { CheckReady(); });
    }
}

std::int64_t DecorationMetaButtonController::Stars() const {
    // Missing data counts as no stars, so only quests without a price can then make the button
    // ready.
    if (!_playerData) return 0;
    auto item = _playerData->ConsumableData().Item(ConsumableNames::MetaCurrency);
    return item ? item->Amount() : 0;
}

bool DecorationMetaButtonController::IsReady() const {
    ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    if (!room) return false;
    const std::int64_t stars = Stars();
    for (const auto& [quest, controller] : room->QuestObjects()) {
        const QuestVariationsController* object = controller.Get();
        // One match is enough. With 2 stars, open quests priced 3 and 2 make the button ready
        // through the second; a completed quest does not count, however cheap.
        if (object && object->Quest() && !object->IsQuestCompleted() &&
            object->Quest()->RequiredStar <= stars)
            return true;
    }
    return false;
}

void DecorationMetaButtonController::CheckReady() {
    SetReadyLook(IsReady());
    // Dropped after the check it waited for; the handler is not running on a freed one.
    _conceptStarted.Reset();
}

void DecorationMetaButtonController::SetReadyLook(bool ready) {
    // Activated ahead of the Play call below, so the particle system sits on an active object when
    // it starts.
    if (_particle) _particle->gameObject()->SetActive(ready);
    if (_readyGroup) _readyGroup->SetActive(ready);
    if (ready) {
        if (_particle) _particle->Play();
        if (_tweenSequence) _tweenSequence->StartSequenceAsLoop(0, -1);
    } else if (_tweenSequence) {
        // The sequences are paused here; the next ready state starts them again through
        // StartSequenceAsLoop.
        _tweenSequence->PauseAllSequences();
    }
}

}  // namespace pev
