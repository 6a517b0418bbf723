#pragma once

#include <memory>

#include "platform/tasks/synchronization_context.h"
#include "platform/tasks/work_item.h"

namespace pev::tasks {

// Where a task continuation (ContinueWith) runs: on the worker pool, or posted to a
// synchronization context (the main thread's, for game code).
class TaskScheduler {
  public:
    virtual ~TaskScheduler() = default;
    // False, dropping the work, when the target no longer accepts work.
    virtual bool QueueTask(WorkItem work) = 0;
    // True when work queued here would run on the calling thread's own context.
    virtual bool IsCurrent() const = 0;

    // The worker pool.
    static std::shared_ptr<TaskScheduler> Default();
    static std::shared_ptr<TaskScheduler> FromSynchronizationContext(
        std::shared_ptr<SynchronizationContext> context);
    // Throws InvalidOperationException when the calling thread has no current context.
    static std::shared_ptr<TaskScheduler> FromCurrentSynchronizationContext();
};

}  // namespace pev::tasks
