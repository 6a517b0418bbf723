#pragma once

#include "sequence/engine/placeholder_sequence_element.h"

namespace pev {

// The offer popup's step of the "Map" list. Until the feature is built it only keeps its place in
// the map lists: no action, done at once.
class OffersSequenceControllerNew final : public PlaceholderSequenceElement<"OffersMapSequence"> {};

}  // namespace pev
