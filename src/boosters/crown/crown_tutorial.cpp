/*
 * Switches the tutorial's own object on or off each time it is enabled, from the current level and
 * the seen flag in the crown data model.
 */
#include "boosters/crown/crown_tutorial.h"

#include <utility>

#include "platform/engine/game_object.h"

namespace pev {

void CrownTutorial::Construct(std::shared_ptr<CrownManager> crownManager,
                              std::shared_ptr<CoreDataModel> coreDataModel,
                              std::shared_ptr<CrownDataModel> crownDataModel) {
    _crownManager = std::move(crownManager);
    _coreDataModel = std::move(coreDataModel);
    _crownDataModel = std::move(crownDataModel);
}

void CrownTutorial::TutorialAction() {
    if (!_crownManager || !_coreDataModel || !_crownDataModel) return;
    if (_coreDataModel->CurrentLevel() == _crownManager->MinOpeningLevel &&
        !_crownDataModel->TutorialShown()) {
        gameObject()->SetActive(true);
        _crownDataModel->SetTutorialShown(true);
    } else if (_crownDataModel->TutorialShown()) {
        // On the opening level too, the next enable after the first showing ends here, because the
        // flag is already set.
        gameObject()->SetActive(false);
    }
}

}  // namespace pev
