/*
 * Sends the elements of one of two lists to their new or default positions, skipping empty
 * references.
 */
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"

#include "ui/toolkit/i_concept_loader.h"

namespace pev {

const std::vector<engine::Ref<ChangePositionBase>>& ConceptSlideListedItems::ListFor(
    bool dialog) const {
    // A missing loader counts as not inspecting. The state is read afresh on each call, not
    // remembered from the previous move.
    const bool inspecting = _conceptLoader && _conceptLoader->IsCurrentRoomOnInspect();
    return dialog && inspecting ? _dialogChangePositionsList : _changePositionsList;
}

void ConceptSlideListedItems::ToNewPosition(bool dialog) {
    for (const auto& element : ListFor(dialog))
        if (element) element->MoveToNewPosition();
}

void ConceptSlideListedItems::ToDefaultPosition(bool dialog) {
    for (const auto& element : ListFor(dialog))
        if (element) element->MoveToDefaultPosition();
}

}  // namespace pev
