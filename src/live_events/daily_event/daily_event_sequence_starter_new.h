#pragma once

#include "sequence/engine/placeholder_sequence_element.h"

namespace pev {

// The daily event's map step (in both lists). Until the feature is built it only keeps its place in
// the map lists: no action, done at once.
class DailyEventSequenceStarterNew final : public PlaceholderSequenceElement<"DailyEvent"> {};

}  // namespace pev
