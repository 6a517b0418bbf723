#pragma once

#include "sequence/engine/placeholder_sequence_element.h"

namespace pev {

// The daily reward calendar's step of the "Session" list. Until the feature is built it only keeps
// its place in the map lists: no action, done at once.
class DailyRewardSequenceControllerNew final : public PlaceholderSequenceElement<"DailyReward"> {};

}  // namespace pev
