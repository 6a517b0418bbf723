/*
 * Finds the button component on demand and registers this behaviour with the map sequence
 * controller on injection.
 */
#include "sequence/map/map_button_effected_by_sequence.h"

#include "platform/engine/game_object.h"
#include "sequence/map/map_sequence_controller.h"

namespace pev {

engine::Button* MapButtonEffectedBySequence::Button() {
    // A lookup that finds nothing leaves the cache empty, so the next call tries again.
    if (!_button) _button = gameObject()->GetComponent<engine::Button>();
    return _button.Get();
}

void MapButtonEffectedBySequence::Construct(
    di::Optional<MapSequenceController> mapSequenceController) {
    if (!_button) _button = gameObject()->GetComponent<engine::Button>();
    if (mapSequenceController) mapSequenceController->AddElementToMapButtons(this);
}

}  // namespace pev
