/*
 * Wakes the waiter of a finished task, either a coroutine or a callback; with neither set it does
 * nothing.
 */
#include "platform/tasks/promise_core.h"

#include "platform/tasks/task_failures.h"

namespace pev::tasks::detail {

void RunWaiter(CoroutineOwner& coroutine, WorkItem& callback) {
    if (coroutine) {
        coroutine.Resume();
        return;
    }
    if (callback) {
        // The local keeps the callable alive while it runs, even if the slot's owner goes away
        // meanwhile.
        auto fn = std::move(callback);
        try {
            fn();
        } catch (...) {
            TaskFailures::LogException(std::current_exception());
        }
    }
}

}  // namespace pev::tasks::detail
