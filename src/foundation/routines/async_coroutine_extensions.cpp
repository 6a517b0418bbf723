/*
 * Lets tasks wait for engine routines. Both overloads build a small watcher routine that yields
 * the routine to wait for and then completes a shared source, and one helper starts the watcher
 * and returns the source's task.
 */
#include "foundation/routines/async_coroutine_extensions.h"

#include <stdexcept>
#include <utility>

#include "foundation/routines/routine_completion.h"
#include "platform/engine/debug.h"
#include "platform/tasks/task_utilities.h"

namespace pev::async {
namespace {

// Parameters are taken by value because the routine's frame outlives the call that made it;
// references could dangle after the first yield.
engine::Routine WaitCoroutineThenSetResult(engine::Coroutine coroutine,
                                           tasks::TaskCompletionSource<> source) {
    routines_detail::CancelIfStopped<void> guard{source};
    co_yield coroutine;
    source.TrySetResult();
}

engine::Routine RunBodyThenSetResult(engine::Routine body, tasks::TaskCompletionSource<> source) {
    routines_detail::CancelIfStopped<void> guard{source};
    // The body is moved into the yield, so the watcher resumes only after the nested routine has
    // ended.
    co_yield std::move(body);
    source.TrySetResult();
}

tasks::Task<> Start(engine::Behaviour& behaviour, engine::Routine watcher,
                    const tasks::TaskCompletionSource<>& source) {
    try {
        auto handle = behaviour.StartCoroutine(std::move(watcher));
        (void)handle;
    } catch (const std::runtime_error& e) {
        // The source is abandoned here, so the caller gets a separate task that is already
        // cancelled.
        engine::Debug::LogError(e.what(), &behaviour);
        return routines_detail::CanceledTask<void>();
    }
    return source.Task();
}

}  // namespace

tasks::Task<> CoroutineExtensions::ToTask(const engine::Coroutine& coroutine,
                                          engine::Behaviour& behaviour) {
    if (!coroutine) return tasks::CompletedTask();
    tasks::TaskCompletionSource<> source;
    return Start(behaviour, WaitCoroutineThenSetResult(coroutine, source), source);
}

tasks::Task<> CoroutineExtensions::ToTask(engine::Routine routine, engine::Behaviour& behaviour) {
    if (!routine) return tasks::CompletedTask();
    tasks::TaskCompletionSource<> source;
    return Start(behaviour, RunBodyThenSetResult(std::move(routine), source), source);
}

}  // namespace pev::async
