#pragma once

#include <memory>

#include "platform/engine/engine_operation.h"
#include "platform/tasks/task.h"

namespace pev::async {

// An engine operation in progress (a scene load or unload) as a standard task.
class EngineOperationExtensions {
  public:
    // Ends when the operation raises its completion event; an operation that is done
    // already gives a completed task without subscribing. No operation (a load the scene
    // manager refused) is logged and gives a completed task.
    static tasks::Task<> ToTask(const std::shared_ptr<engine::EngineOperation>& operation);
};

}  // namespace pev::async
