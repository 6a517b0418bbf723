/*
 * Turns the end of a running routine into a task of true. The watcher waits on the handle and then
 * sets the result on a source shared with the task.
 */
#include "foundation/routines/coroutine_extensions.h"

#include <stdexcept>

#include "foundation/routines/routine_completion.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

engine::Routine WaitForCoroutine(engine::Coroutine coroutine,
                                 tasks::TaskCompletionSource<bool> source) {
    // Stands before the yield so that a watcher stopped while waiting still ends the task, as
    // cancelled. The result is never false.
    routines_detail::CancelIfStopped<bool> guard{source};
    co_yield coroutine;
    source.TrySetResult(true);
}

}  // namespace

tasks::Task<bool> CoroutineExtensions::AsTask(const engine::Coroutine& coroutine,
                                              engine::Behaviour& behaviour) {
    tasks::TaskCompletionSource<bool> source;
    try {
        auto handle = behaviour.StartCoroutine(WaitForCoroutine(coroutine, source));
        (void)handle;
    } catch (const std::runtime_error& e) {
        engine::Debug::LogError(e.what(), &behaviour);
        return routines_detail::CanceledTask<bool>();
    }
    return source.Task();
}

}  // namespace pev
