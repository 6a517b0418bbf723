#pragma once

#include <memory>
#include <utility>

#include "platform/tasks/synchronization_context.h"
#include "platform/tasks/task_completion_source.h"

namespace pev::routines_detail {

// Lives in the frame of a routine that completes a task. A routine stopped before its end
// (its behaviour was disabled, deactivated or destroyed) is freed without reaching the line
// that completes the task; the task then ends cancelled rather than leaving its awaiter
// hanging. The frame is freed inside the engine's routine bookkeeping, so the cancellation
// is posted to the main context instead of resuming awaiters there.
template <class T>
struct CancelIfStopped {
    tasks::TaskCompletionSource<T> source;

    ~CancelIfStopped() {
        if (source.Task().IsCompleted()) return;
        auto context = tasks::SynchronizationContext::Main();
        // Without a main context (the app is ending) the awaiter is freed with the source.
        if (context) context->Post([source = source] { source.TrySetCanceled(); });
    }
};

// A task that has ended cancelled: the result of an adapter whose routine could not start.
template <class T>
tasks::Task<T> CanceledTask() {
    tasks::TaskCompletionSource<T> source;
    source.TrySetCanceled();
    return source.Task();
}

}  // namespace pev::routines_detail
