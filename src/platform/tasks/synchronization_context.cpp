/*
 * Queues posted work until a thread drains it, and records a current context per thread plus one
 * main context with its thread id. Post appends under the mutex, ExecutePending swaps the queue
 * out and runs that batch, and Close refuses further work and drops what is still queued. Work
 * runs and is released outside the lock, so it may call back into the context.
 */
#include "platform/tasks/synchronization_context.h"

#include <utility>

#include "platform/tasks/task_failures.h"

namespace pev::tasks {
namespace {

thread_local std::shared_ptr<SynchronizationContext> t_current;

struct MainRecord {
    std::mutex mutex;
    std::shared_ptr<SynchronizationContext> context;
    std::thread::id thread;
};

MainRecord& GetMain() {
    static MainRecord record;
    return record;
}

}  // namespace

SynchronizationContext::~SynchronizationContext() = default;

std::shared_ptr<SynchronizationContext> SynchronizationContext::Create() {
    return std::make_shared<SynchronizationContext>(Token{});
}

bool SynchronizationContext::Post(WorkItem work) {
    if (!work) return false;
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            queue_.push_back(std::move(work));
            return true;
        }
    }
    // Dropped outside the lock: releasing the work may post again (and be refused).
    work = WorkItem();
    return false;
}

std::size_t SynchronizationContext::ExecutePending() {
    {
        std::lock_guard lock(mutex_);
        // A nested call from a running item returns 0 here; swapping again would replace running_
        // while it is being iterated.
        if (draining_ || closed_ || queue_.empty()) return 0;
        draining_ = true;
        // running_ keeps its capacity between frames, so an idle drain allocates nothing.
        std::swap(queue_, running_);
    }
    std::size_t ran = 0;
    // Work posted by an item waits for the next call: with two queued and the first posting a
    // third, this returns 2 and leaves 1 pending.
    for (auto& item : running_) {
        ++ran;
        try {
            item();
        } catch (...) {
            TaskFailures::LogException(std::current_exception());
        }
        item = WorkItem();
    }
    // Has to precede the reset of draining_, since the next drain swaps running_ in as the new
    // queue and needs it empty.
    running_.clear();
    std::lock_guard lock(mutex_);
    draining_ = false;
    return ran;
}

void SynchronizationContext::Close() {
    std::vector<WorkItem> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        // A batch already moved to running_ is not touched and runs to its end.
        dropped.swap(queue_);
    }
    dropped.clear();
}

bool SynchronizationContext::IsClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

std::size_t SynchronizationContext::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::shared_ptr<SynchronizationContext> SynchronizationContext::Current() {
    return t_current;
}

SynchronizationContext* SynchronizationContext::CurrentRaw() {
    return t_current.get();
}

void SynchronizationContext::SetCurrent(std::shared_ptr<SynchronizationContext> context) {
    t_current = std::move(context);
}

std::shared_ptr<SynchronizationContext> SynchronizationContext::Main() {
    auto& m = GetMain();
    std::lock_guard lock(m.mutex);
    return m.context;
}

std::thread::id SynchronizationContext::MainThreadId() {
    auto& m = GetMain();
    std::lock_guard lock(m.mutex);
    return m.thread;
}

void SynchronizationContext::SetMain(std::shared_ptr<SynchronizationContext> context,
                                     std::thread::id thread) {
    auto& m = GetMain();
    // Declared outside the locked block so that the old context is released after the mutex, as
    // its destructor may drop work that calls Main.
    std::shared_ptr<SynchronizationContext> previous;
    {
        std::lock_guard lock(m.mutex);
        previous = std::exchange(m.context, std::move(context));
        // Tests m.context because the parameter was moved from; a null context resets the id to
        // one that matches no running thread.
        m.thread = m.context ? thread : std::thread::id();
    }
}

bool SynchronizationContext::IsOnMainContext() {
    auto* current = CurrentRaw();
    // Without the null test, a thread with no context would count as main while no main context is
    // set.
    return current != nullptr && current == Main().get();
}

// Scopes on a thread must end in reverse order, as each puts back the context it found.
SynchronizationContextScope::SynchronizationContextScope(
    std::shared_ptr<SynchronizationContext> context)
    : previous_(SynchronizationContext::Current()) {
    SynchronizationContext::SetCurrent(std::move(context));
}

SynchronizationContextScope::~SynchronizationContextScope() {
    SynchronizationContext::SetCurrent(std::move(previous_));
}

}  // namespace pev::tasks
