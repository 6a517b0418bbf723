/*
 * Hands out the scene's references bundle, resolved from the container on the first call and
 * cached; when none resolves, a bundle carrying only the shown list is cached instead.
 */
#include "tutorial/controllers/tutorial_controller_base.h"

#include "platform/engine/debug.h"

namespace pev {

std::shared_ptr<TutorialReferences> TutorialControllerBase::GetTutorialReferences() {
    if (_tutorialReferences) return _tutorialReferences;
    if (_instantiator) _tutorialReferences = _instantiator->TryResolve<TutorialReferences>();
    if (!_tutorialReferences) {
        // Logged once, since the fallback is cached below and later calls return early.
        engine::Debug::LogWarning(kNoReferencesLog);
        // Still records what it shows.
        _tutorialReferences = std::make_shared<TutorialReferences>();
        _tutorialReferences->TutorialDataModel = _tutorialDataModel;
    }
    return _tutorialReferences;
}

}  // namespace pev
