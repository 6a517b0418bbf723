#pragma once

#include "sequence/engine/placeholder_sequence_element.h"

namespace pev {

// The theme campaign's step of the "Session" list. Until the feature is built it only keeps its
// place in the map lists: no action, done at once.
class CampaignThemeSequenceControllerNew final
    : public PlaceholderSequenceElement<"CampaignTheme"> {};

}  // namespace pev
