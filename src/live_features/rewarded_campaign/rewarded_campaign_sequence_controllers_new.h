#pragma once

#include "sequence/engine/placeholder_sequence_element.h"

namespace pev {

// The rewarded-ad campaigns' steps, one per list. Until the campaigns are built they only
// keep their places: no action, done at once.
class RewardedCampaignMapSequenceControllerNew final
    : public PlaceholderSequenceElement<"RewardedCampaignMapSequence"> {};
class RewardedCampaignSessionSequenceControllerNew final
    : public PlaceholderSequenceElement<"RewardedCampaignSessionSequence"> {};

}  // namespace pev
