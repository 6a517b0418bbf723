#pragma once

#include "sequence/engine/placeholder_sequence_element.h"

namespace pev {

// The cross promotion's step of the "Map" list. Until the feature is built it only keeps its place
// in the map lists: no action, done at once.
class CrossPromoSequenceControllerNew final : public PlaceholderSequenceElement<"CrossPromo"> {};

}  // namespace pev
