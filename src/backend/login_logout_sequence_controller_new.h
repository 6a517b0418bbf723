#pragma once

#include "sequence/engine/placeholder_sequence_element.h"

namespace pev {

// The sign-in announcement's step of the "Session" list. Until the feature is built it only keeps
// its place in the map lists: no action, done at once.
class LoginLogoutSequenceControllerNew final
    : public PlaceholderSequenceElement<"LoginLogoutSequence"> {};

}  // namespace pev
