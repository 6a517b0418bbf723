#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/tasks/synchronization_context.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_scheduler.h"
#include "platform/tasks/task_utilities.h"
#include "platform/tasks/work_item.h"

namespace pev {

// The main thread's synchronization context, a scheduler that queues to it and the main
// thread's id, recorded once by the start-up hook before the first scene. Standard tasks
// may end on any thread; code that must touch game state hops back through these.
class SyncContextUtil {
  public:
    // Null until the start-up hook has run.
    static std::shared_ptr<tasks::SynchronizationContext> EngineSynchronizationContext();
    static std::shared_ptr<tasks::TaskScheduler> EngineTaskScheduler();
    static std::thread::id EngineThreadId();

    // True when the calling thread's current context is the recorded context object
    // itself; the thread id is not consulted, so another context installed on the main
    // thread answers false.
    static bool IsCurrentlyInEngineContext();

    // Runs `fn` at once when already in the main context, else posts it there. A failure
    // of `fn` is not caught: inline it reaches the caller, posted the engine's drain logs it.
    template <class F>
    requires std::is_void_v<std::invoke_result_t<F&>>
    static void RunOnEngineScheduler(F fn) {
        if (IsCurrentlyInEngineContext()) {
            fn();
            return;
        }
        Post(tasks::WorkItem(std::move(fn)));
    }

    // As above with `fn(state)`; the state travels with the posted item.
    template <class F, class T>
    static void RunOnEngineScheduler(F fn, T state) {
        if (IsCurrentlyInEngineContext()) {
            fn(std::move(state));
            return;
        }
        Post(tasks::WorkItem(
            [fn = std::move(fn), state = std::move(state)]() mutable { fn(std::move(state)); }));
    }

    // Delivers fn's value through the task: completed at once when already in the main
    // context (a failure then reaches the caller), else when the posted item has run. A
    // failure on the posted path faults the task with it, so an awaiter is never left
    // hanging.
    template <class F>
    requires(!std::is_void_v<std::invoke_result_t<F&>>) static tasks::Task<
        std::invoke_result_t<F&>> RunOnEngineScheduler(F fn) {
        using R = std::invoke_result_t<F&>;
        if (IsCurrentlyInEngineContext()) return tasks::FromResult<R>(fn());
        tasks::TaskCompletionSource<R> source;
        Post(tasks::WorkItem([fn = std::move(fn), source]() mutable {
            try {
                source.TrySetResult(fn());
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        }));
        return source.Task();
    }

    // The start-up hook: records the calling thread's current context, a scheduler over
    // it and the thread's id. The app calls it on the main thread once the frame loop is
    // current and before the first scene loads; tests call it after creating their app.
    static void Initialize();

  private:
    // Posts to the recorded context. Before the hook has run there is nowhere to post:
    // that is logged and the work runs where it was called.
    static void Post(tasks::WorkItem work);
};

}  // namespace pev
