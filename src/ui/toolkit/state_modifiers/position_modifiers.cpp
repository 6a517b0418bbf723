/*
 * Maps game signals to moves between an element's default position and that position plus its
 * offset. Each SubscribeToEvents runs from the base Awake and registers its reactions through On,
 * whose subscriptions end when the component is destroyed.
 */
#include "ui/toolkit/state_modifiers/position_modifiers.h"

#include "foundation/models/tutorial_data_model.h"
#include "platform/engine/game_object.h"
#include "startup/signals/level_signals.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void OnGameWinChangeLocalPosition::Awake() {
    // Subscribed ahead of the base Awake, which registers the signal, so the handler is in place
    // before a signal can start a move. It reacts to any finished move, not just the one to the
    // new position.
    _deactivateOnCompleted =
        OnAnimationCompleted().Subscribe([this] { gameObject()->SetActive(false); });
    ChangeLocalPositionBase::Awake();
}

void OnGameWinChangeLocalPosition::OnDestroy() {
    _deactivateOnCompleted.Reset();
    ChangeLocalPositionBase::OnDestroy();
}

void OnGameWinChangeLocalPosition::SubscribeToEvents() {
    On<ICloseGameplayObjects::CloseUI>([this] { MoveToNewPosition(); });
}

void DecorationChangeLocalPosition::SubscribeToEvents() {
    On<IConceptEvents::QuestInspectStarted>([this] { MoveToNewPosition(); });
    On<IConceptEvents::QuestInspectCompleted>([this] {
        // With no model, or with the tutorial not yet shown, the element stays at its new
        // position.
        if (_tutorialDataModel && _tutorialDataModel->HasShownGivenTutorial(kDecorationTutorial))
            MoveToDefaultPosition();
    });
}

void DecorationQuestInspectChangeLocalPosition::SubscribeToEvents() {
    On<IConceptEvents::QuestInspectStarted>([this] { MoveToNewPosition(); });
    On<IConceptEvents::QuestInspectCompleted>([this] { MoveToDefaultPosition(); });
    On<IConceptEvents::DecorationInspectStarted>([this] { MoveToNewPosition(); });
    On<IConceptEvents::DecorationInspectCompleted>([this] { MoveToDefaultPosition(); });
}

// Works the other way round from the classes above: the default position is the one taken during
// an inspection.
void DecorationTopBarChangeLocalPosition::SubscribeToEvents() {
    On<IConceptEvents::QuestInspectStarted>([this] { MoveToDefaultPosition(); });
    On<IConceptEvents::DecorationInspectStarted>([this] { MoveToDefaultPosition(); });
    On<IConceptEvents::DecorationInspectCompleted>([this] { MoveToNewPosition(); });
}

}  // namespace pev
