#pragma once

#include "platform/base/time_span.h"
#include "platform/engine/behaviour.h"

namespace pev {

// The source of a time span for a generic timer display, which shows it clamped.
class TimeSpanProviderBehaviour : public engine::Behaviour {
  public:
    virtual TimeSpan Time() const = 0;
};

}  // namespace pev
