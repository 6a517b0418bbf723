#pragma once

#include "gameplay/board/item_interfaces.h"
#include "gameplay/board/platform_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"

namespace pev {

// The bridge between an item and the holder bar.
class PlatformableController {
  public:
    PEV_INJECT(PlatformableController, engine::Ref<PlatformController> platformController);

    // Flies the item to its slot, or tosses it back when the bar has none free.
    void TryAddItem(IPlatformableItem* item);
    // After each landing and each hop that carries an action.
    void CheckMerge();

  private:
    engine::Ref<PlatformController> _platformController;
};

}  // namespace pev
