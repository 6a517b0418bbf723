#include "foundation/async/coroutine_frame_task_extensions.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tasks/synchronization_context.h"

namespace pev {
namespace {

// Lives in the watching routine's frame. A stopped routine is freed without ever reaching
// its end; that is when the awaiter must hear of it. The frame is freed from inside the
// engine's routine bookkeeping, so the cancellation is posted rather than run there.
struct CancelIfStopped {
    tasks::FrameTaskCompletionSource<> source;
    std::shared_ptr<tasks::SynchronizationContext> context;

    ~CancelIfStopped() {
        if (source.Status() != tasks::FrameTaskStatus::Pending) return;
        if (!context) return;
        // A closed context (the app is ending) drops the item; the task's awaiter is then
        // freed with the source.
        context->Post([source = source] { source.TrySetCanceled(); });
    }
};

engine::Routine WatchRoutine(engine::Coroutine coroutine, tasks::FrameTaskCompletionSource<> source,
                             std::shared_ptr<tasks::SynchronizationContext> context) {
    CancelIfStopped guard{source, std::move(context)};
    co_yield coroutine;
    source.TrySetResult();
}

}  // namespace

tasks::FrameTask<> CoroutineFrameTaskExtensions::ToFrameTask(const engine::Coroutine& coroutine,
                                                             engine::Behaviour& behaviour) {
    if (!coroutine) return tasks::FrameTasks::CompletedTask();
    tasks::FrameTaskCompletionSource<> source;
    auto context = tasks::SynchronizationContext::Current();
    if (!context) context = tasks::SynchronizationContext::Main();
    try {
        auto watcher =
            behaviour.StartCoroutine(WatchRoutine(coroutine, source, std::move(context)));
        (void)watcher;
    } catch (const std::runtime_error& e) {
        engine::Debug::LogError(e.what(), &behaviour);
        return tasks::FrameTasks::FromCanceled();
    }
    return source.Task();
}

}  // namespace pev
