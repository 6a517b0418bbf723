#pragma once

#include "sequence/engine/placeholder_sequence_element.h"

namespace pev {

// The endless treasure chain's steps, one per list. Until the chain is built they only keep
// their places: no action, done at once.
class EndlessTreasureMapSequenceControllerNew final
    : public PlaceholderSequenceElement<"EndlessTreasureMapSequence"> {};
class EndlessTreasureSessionSequenceControllerNew final
    : public PlaceholderSequenceElement<"EndlessTreasureSessionSequence"> {};

}  // namespace pev
