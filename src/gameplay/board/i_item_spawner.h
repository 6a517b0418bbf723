#pragma once

#include "platform/tasks/frame_task.h"

namespace pev {

class ItemBase;

// Places one more item from a template on the board, as the crown start step asks it.
class IItemSpawner {
  public:
    virtual ~IItemSpawner() = default;
    virtual tasks::FrameTask<> SpawnItem(ItemBase* item) = 0;
};

}  // namespace pev
