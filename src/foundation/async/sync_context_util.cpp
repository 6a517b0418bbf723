/*
 * Keeps the main thread's context, scheduler and thread id in three atomics so that any thread can
 * send work back there. Initialize fills them and has to be called on the main thread, because it
 * records whichever thread and context are current. Post hands work to the stored context or,
 * while there is none, runs it on the calling thread.
 */
#include "foundation/async/sync_context_util.h"

#include <atomic>

#include "platform/engine/debug.h"

namespace pev {
namespace {

// Written by the start-up hook on the main thread, read from any thread afterwards.
std::atomic<std::shared_ptr<tasks::SynchronizationContext>> g_context;
std::atomic<std::shared_ptr<tasks::TaskScheduler>> g_scheduler;
std::atomic<std::thread::id> g_threadId;

}  // namespace

std::shared_ptr<tasks::SynchronizationContext> SyncContextUtil::EngineSynchronizationContext() {
    return g_context.load(std::memory_order_acquire);
}

std::shared_ptr<tasks::TaskScheduler> SyncContextUtil::EngineTaskScheduler() {
    return g_scheduler.load(std::memory_order_acquire);
}

std::thread::id SyncContextUtil::EngineThreadId() {
    return g_threadId.load(std::memory_order_acquire);
}

bool SyncContextUtil::IsCurrentlyInEngineContext() {
    auto* current = tasks::SynchronizationContext::CurrentRaw();
    // Without the null test, a thread that has no context would match the still empty g_context
    // before Initialize has run.
    return current != nullptr && current == g_context.load(std::memory_order_acquire).get();
}

void SyncContextUtil::Initialize() {
    auto context = tasks::SynchronizationContext::Current();
    if (!context) {
        engine::Debug::LogError(
            "SyncContextUtil | No synchronization context on the main thread at start-up");
    }
    // Has to precede the next store, which moves the context away. A thread that sees the new
    // context therefore sees this scheduler too, but may still read the default thread id.
    g_scheduler.store(context ? tasks::TaskScheduler::FromSynchronizationContext(context) : nullptr,
                      std::memory_order_release);
    g_context.store(std::move(context), std::memory_order_release);
    g_threadId.store(std::this_thread::get_id(), std::memory_order_release);
}

void SyncContextUtil::Post(tasks::WorkItem work) {
    auto context = EngineSynchronizationContext();
    if (!context) {
        engine::Debug::LogError(
            "SyncContextUtil | Work sent to the main thread before start-up: running it here");
        if (work) work();
        return;
    }
    // A closed context (the app is ending) drops the work, as the engine does.
    context->Post(std::move(work));
}

}  // namespace pev
