#pragma once

#include "economy/inout/items/consumable_item_in_out.h"
#include "platform/engine/ref.h"
#include "ui/haptics/ui_haptic_constant_runner.h"

namespace pev {

// Vibrates when the flight item on its object starts a default flight.
class InOutStartUIHaptic : public UIHapticConstantRunner {
  public:
    engine::Ref<ConsumableItemInOut> _consumableItemInOut;

  protected:
    // Hooked when the item first wakes: its flight enables it and raises the start hook in
    // the same call, before any Start would run. Unhooked with the runner.
    void Awake() override;
};

// Vibrates at each landing of a default flight of the item on its object.
class InOutFinishUIHaptic : public UIHapticConstantRunner {
  public:
    engine::Ref<ConsumableItemInOut> _consumableItemInOut;

  protected:
    void Start() override;
};

}  // namespace pev
