/*
 * Builds already-ended tasks and cancellable delays, and moves suspended coroutines to a context
 * or the worker pool. A delay shares one DelayOp between its timer and its token callback, and the
 * op's mutex settles which of them withdraws the other. The awaitables hand their coroutine handle
 * to Continue, which wraps it in an owning work item and queues it.
 */
#include "platform/tasks/task_utilities.h"

#include <mutex>

#include "platform/tasks/coroutine_owner.h"
#include "platform/tasks/timer_queue.h"

namespace pev::tasks {
namespace {

// Shared by the timer and the token callback; whichever fires first ends the task and
// withdraws the other.
struct DelayOp {
    detail::TaskProducer<void> producer;
    std::mutex mutex;
    // Weak: the queue holds the timer callback, which holds this.
    std::weak_ptr<TimerQueue> queue;
    TimerId timer = 0;
    bool canceled = false;
    CancellationTokenRegistration registration;
};

void Continue(std::coroutine_handle<> handle, SynchronizationContext* context,
              const std::shared_ptr<SynchronizationContext>& owned) {
    WorkItem item([owner = CoroutineOwner(handle)]() mutable { owner.Resume(); });
    // A refused item is dropped, destroying the coroutine: nothing will run it any more.
    if (context != nullptr) {
        owned->Post(std::move(item));
    } else {
        WorkerPool::Shared().Enqueue(std::move(item));
    }
}

}  // namespace

Task<> CompletedTask() {
    auto state = std::make_shared<detail::TaskStateBase>();
    state->TrySetCompleted();
    return Task<>(std::move(state));
}

Task<> Delay(std::chrono::milliseconds delay, CancellationToken token) {
    if (delay < std::chrono::milliseconds(-1)) {
        throw std::invalid_argument("Delay: the delay must be -1 ms or more");
    }
    if (token.IsCancellationRequested()) return FromCanceled(token);
    if (delay == std::chrono::milliseconds(0)) return CompletedTask();

    auto op = std::make_shared<DelayOp>();
    Task<> result(op->producer.state);
    if (token.CanBeCanceled()) {
        // Registered before the op's mutex is taken, since the callback locks that mutex and could
        // fire before the registration is stored.
        auto registration = token.Register([op, weak = token.Weak()] {
            std::shared_ptr<TimerQueue> queue;
            TimerId timer = 0;
            {
                std::lock_guard lock(op->mutex);
                op->canceled = true;
                queue = op->queue.lock();
                timer = std::exchange(op->timer, 0);
            }
            // The queue is called with the op's mutex released; id 0 means that no timer was
            // scheduled yet or that it has already fired.
            if (queue && timer != 0) queue->Cancel(timer);
            op->producer.state->TrySetCanceled(weak.Lock());
        });
        std::lock_guard lock(op->mutex);
        op->registration = std::move(registration);
    }
    if (delay == std::chrono::milliseconds(-1)) return result;

    auto queue = TimerQueue::Current();
    std::lock_guard lock(op->mutex);
    // A token that fired after registration had no timer to withdraw, so none may be started now.
    if (op->canceled) return result;
    op->queue = queue;
    // The mutex stays locked across Schedule, so a timer that fires at once on another thread
    // waits until its id is stored and then clears it.
    op->timer = queue->Schedule(delay, [op] {
        CancellationTokenRegistration registration;
        {
            std::lock_guard lock(op->mutex);
            op->timer = 0;
            registration = std::move(op->registration);
        }
        registration.Dispose();
        op->producer.state->TrySetCompleted();
    });
    return result;
}

void YieldAwaitable::await_suspend(std::coroutine_handle<> handle) const {
    auto context = SynchronizationContext::Current();
    Continue(handle, context.get(), context);
}

bool SwitchToAwaitable::await_ready() const noexcept {
    if (context) return SynchronizationContext::CurrentRaw() == context.get();
    // A null context stands for the pool, so only its own threads count as already there.
    return WorkerPool::Shared().IsWorkerThread();
}

void SwitchToAwaitable::await_suspend(std::coroutine_handle<> handle) const {
    Continue(handle, context.get(), context);
}

}  // namespace pev::tasks
