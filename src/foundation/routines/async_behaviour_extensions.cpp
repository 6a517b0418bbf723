/*
 * Turns a count of frames into a task. A routine on the behaviour yields once per frame and then
 * completes a source that it shares with the returned task.
 */
#include "foundation/routines/async_behaviour_extensions.h"

#include <stdexcept>

#include "foundation/routines/routine_completion.h"
#include "platform/engine/debug.h"

namespace pev::async {
namespace {

// For 3 the loop yields three times before the result is set; for 0 or -2 it yields nothing. The
// guard covers a routine stopped in between.
engine::Routine CountFrames(int frames, tasks::TaskCompletionSource<> source) {
    routines_detail::CancelIfStopped<void> guard{source};
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    source.TrySetResult();
}

}  // namespace

tasks::Task<> BehaviourExtensions::DelayFrame(engine::Behaviour& behaviour, int frames) {
    tasks::TaskCompletionSource<> source;
    try {
        auto handle = behaviour.StartCoroutine(CountFrames(frames, source));
        (void)handle;
    } catch (const std::runtime_error& e) {
        engine::Debug::LogError(e.what(), &behaviour);
        return routines_detail::CanceledTask<void>();
    }
    return source.Task();
}

}  // namespace pev::async
