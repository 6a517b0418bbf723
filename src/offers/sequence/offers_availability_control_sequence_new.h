#pragma once

#include "sequence/engine/placeholder_sequence_element.h"

namespace pev {

// The offers' availability check of the "Map" list. Until the feature is built it only keeps its
// place in the map lists: no action, done at once.
class OffersAvailabilityControlSequenceNew final
    : public PlaceholderSequenceElement<"OffersAvailabilityControl"> {};

}  // namespace pev
