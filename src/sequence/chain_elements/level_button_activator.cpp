/*
 * Asks an optional level button to activate; a missing button is only logged, and the chain
 * element still reports completion in the same call.
 */
#include "sequence/chain_elements/level_button_activator.h"

#include "platform/engine/debug.h"

namespace pev {

void LevelButtonActivator::ActivateLevelButton() {
    if (auto* button = _openLevelPlayPopupButtonListener.Get()) {
        button->TryActivateButton();
    } else {
        engine::Debug::LogError("LevelButtonActivator | No level button to activate", this);
    }
}

void LevelButtonActivator::StartElementSequence() {
    ActivateLevelButton();
    OnSequenceElementCompleted();
}

}  // namespace pev
