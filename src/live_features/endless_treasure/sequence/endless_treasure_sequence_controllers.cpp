/*
 * Runs the introduction as one element of a callback chain. StartElementSequence reports no action
 * when the popup is not due, and completed either at once, when the popup fails to open, or later
 * from its close callback.
 */
#include "live_features/endless_treasure/sequence/endless_treasure_sequence_controllers.h"

#include <utility>

namespace pev {

void EndlessTreasureSequenceControllerBase::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel) {
    _popupManager = std::move(popupManager);
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
    _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
    if (_endlessTreasureSystemController)
        _endlessTreasureSystemController->UsePopupManager(_popupManager);
}

void EndlessTreasureSequenceControllerBase::StartElementSequence() {
    if (!_endlessTreasureSystemController || !_popupManager ||
        !_endlessTreasureSystemController->CanTutorialPopupShown()) {
        OnSequenceElementNoAction();
        return;
    }
    if (!introduction_.Open(*_popupManager, *_endlessTreasureSystemController,
                            *_endlessTreasureDataModel, [this] { OnSequenceElementCompleted(); }))
        OnSequenceElementCompleted();
}

void EndlessTreasureSequenceControllerBase::OnDestroy() {
    // Ends the wait without reporting to the chain, so a later close cannot call into the
    // destroyed element.
    introduction_.Stop();
}

}  // namespace pev
