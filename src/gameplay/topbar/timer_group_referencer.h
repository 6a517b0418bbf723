#pragma once

#include "platform/engine/behaviour.h"

namespace pev {

// Marks the top bar's view object, so the scene can bind it.
class TimerGroupReferencer : public engine::Behaviour {};

}  // namespace pev
