#pragma once

#include <vector>

#include "platform/engine/ref.h"

namespace pev {

class ITick;

// An ordered chain of ticks; the ticks live in the loop template's instance.
using TickList = std::vector<engine::Ref<ITick>>;

class ILooperBuilder {
  public:
    virtual ~ILooperBuilder() = default;
    virtual void BuildLooper(TickList& loopList) = 0;
    virtual void BuildFirstTimeActions(TickList& firstTimeActionsList) = 0;
};

}  // namespace pev
