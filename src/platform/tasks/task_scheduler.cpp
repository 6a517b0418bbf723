/*
 * Provides the two places where scheduled work can go, the shared worker pool or a synchronization
 * context, behind the one TaskScheduler interface. A continuation given a scheduler hands its work
 * to QueueTask, which passes it straight on.
 */
#include "platform/tasks/task_scheduler.h"

#include <utility>

#include "platform/tasks/task_exceptions.h"
#include "platform/tasks/worker_pool.h"

namespace pev::tasks {
namespace {

class PoolScheduler final : public TaskScheduler {
  public:
    bool QueueTask(WorkItem work) override { return WorkerPool::Shared().Enqueue(std::move(work)); }
    bool IsCurrent() const override { return WorkerPool::Shared().IsWorkerThread(); }
};

// Shares ownership of the context, so it outlives the scheduler. QueueTask returns false once the
// context is closed, as Post does.
class ContextScheduler final : public TaskScheduler {
  public:
    explicit ContextScheduler(std::shared_ptr<SynchronizationContext> context)
        : context_(std::move(context)) {}
    bool QueueTask(WorkItem work) override { return context_->Post(std::move(work)); }
    bool IsCurrent() const override {
        return SynchronizationContext::CurrentRaw() == context_.get();
    }

  private:
    std::shared_ptr<SynchronizationContext> context_;
};

}  // namespace

std::shared_ptr<TaskScheduler> TaskScheduler::Default() {
    // One instance serves all callers, so results of Default() compare equal.
    static std::shared_ptr<TaskScheduler> pool = std::make_shared<PoolScheduler>();
    return pool;
}

std::shared_ptr<TaskScheduler> TaskScheduler::FromSynchronizationContext(
    std::shared_ptr<SynchronizationContext> context) {
    // Checked here because ContextScheduler uses its context without testing for null.
    if (!context) throw std::invalid_argument("TaskScheduler: no synchronization context given");
    return std::make_shared<ContextScheduler>(std::move(context));
}

std::shared_ptr<TaskScheduler> TaskScheduler::FromCurrentSynchronizationContext() {
    // Captures the caller's context now; later queued work goes there whichever thread queues it.
    auto context = SynchronizationContext::Current();
    if (!context) {
        throw InvalidOperationException(
            "The current SynchronizationContext may not be used as a TaskScheduler.");
    }
    return std::make_shared<ContextScheduler>(std::move(context));
}

}  // namespace pev::tasks
