/*
 * Turns an operation's completion event into a task. Missing or finished operations return at
 * once; otherwise a one-time handler completes the source, whose state the returned task shares.
 */
#include "foundation/routines/engine_operation_extensions.h"

#include "platform/base/event.h"
#include "platform/engine/debug.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"

namespace pev::async {

tasks::Task<> EngineOperationExtensions::ToTask(
    const std::shared_ptr<engine::EngineOperation>& operation) {
    if (!operation) {
        engine::Debug::LogError("EngineOperationExtensions | ToTask was given no operation");
        return tasks::CompletedTask();
    }
    if (operation->isDone()) return tasks::CompletedTask();
    tasks::TaskCompletionSource<> source;
    // The handler holds its own subscription so that it can end it before completing.
    auto subscription = std::make_shared<Subscription>();
    *subscription =
        operation->completed().Subscribe([subscription, source](engine::EngineOperation&) {
            // The handler and its subscription hold each other through the shared pointer, and
            // this reset breaks that ring.
            subscription->Reset();
            source.TrySetResult();
        });
    return source.Task();
}

}  // namespace pev::async
