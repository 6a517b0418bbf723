#pragma once

#include "economy/inout/targets/in_out_target_actions.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The map scene's flight places: the three counters, the parent of claim screens and the
// start point of map flights. Set when the scene is built; nothing changes them later.
class InOutMapTargetReferenceHolder : public engine::Behaviour {
  public:
    engine::Ref<InOutTargetActions> currencyInOutTarget;
    engine::Ref<InOutTargetActions> metaCurrencyInOutTarget;
    engine::Ref<InOutTargetActions> energyInOutTarget;
    engine::Ref<engine::Transform> inoutParent;
    engine::Ref<engine::Transform> mapCurrencyInOutStartPosition;
};

}  // namespace pev
