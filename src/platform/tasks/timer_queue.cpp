/*
 * Runs callbacks at deadlines, either on a dedicated thread following the steady clock or on
 * whichever thread advances a manual clock. Both queues keep a map sorted by deadline and id,
 * which yields the next timer, beside an index from id to deadline, which lets Cancel find the map
 * entry; the two change together under the queue's mutex. Callbacks run and are released outside
 * that mutex, because they may call back into the queue.
 */
#include "platform/tasks/timer_queue.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/tasks/task.h"
#include "platform/tasks/task_failures.h"
#include "platform/tasks/worker_pool.h"

namespace pev::tasks {
namespace {

struct CurrentQueue {
    std::mutex mutex;
    std::shared_ptr<TimerQueue> queue;
};

CurrentQueue& GetCurrent() {
    static CurrentQueue current;
    return current;
}

// An escaping exception is logged here; on the steady queue's thread it would otherwise end the
// process, and in AdvanceTo it would skip the remaining timers.
void RunTimer(WorkItem& fn) {
    try {
        fn();
    } catch (...) {
        TaskFailures::LogException(std::current_exception());
    }
}

}  // namespace

std::shared_ptr<TimerQueue> TimerQueue::Current() {
    {
        auto& c = GetCurrent();
        std::lock_guard lock(c.mutex);
        if (c.queue) return c.queue;
    }
    return Steady();
}

void TimerQueue::SetCurrent(std::shared_ptr<TimerQueue> queue) {
    // Declared before the lock so that it is destroyed after it: dropping the last reference to a
    // queue releases its callbacks, which may ask for the current queue.
    std::shared_ptr<TimerQueue> previous;
    auto& c = GetCurrent();
    std::lock_guard lock(c.mutex);
    previous = std::exchange(c.queue, std::move(queue));
}

std::shared_ptr<TimerQueue> TimerQueue::Steady() {
    // The pool is created first so that it outlives the queue at exit (timer callbacks
    // hand continuations to it).
    static WorkerPool& pool = WorkerPool::Shared();
    (void)pool;
    static std::shared_ptr<TimerQueue> steady = std::make_shared<SteadyTimerQueue>();
    return steady;
}

// The thread can start using the members at once, so thread_ has to stay the last one declared in
// the class.
SteadyTimerQueue::SteadyTimerQueue() : thread_([this] { ThreadMain(); }) {}

SteadyTimerQueue::~SteadyTimerQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::map<Key, WorkItem> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(timers_);
        due_.clear();
    }
}

std::chrono::nanoseconds SteadyTimerQueue::Now() const {
    return std::chrono::steady_clock::now().time_since_epoch();
}

TimerId SteadyTimerQueue::Schedule(std::chrono::nanoseconds dueIn, WorkItem fn) {
    const auto due = Now() + std::max(dueIn, std::chrono::nanoseconds(0));
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        if (stopping_) return id;
        // The id breaks ties, so timers with equal deadlines fire in the order their ids were
        // given out.
        timers_.emplace(Key{due, id}, std::move(fn));
        due_.emplace(id, due);
    }
    // The new timer may be due before the one the thread is sleeping towards, so the thread must
    // look again.
    wake_.notify_one();
    return id;
}

bool SteadyTimerQueue::Cancel(TimerId id) {
    // Released after the lock: the callback may own things whose release schedules again.
    WorkItem dropped;
    {
        std::lock_guard lock(mutex_);
        auto it = due_.find(id);
        if (it == due_.end()) return false;
        auto node = timers_.extract(Key{it->second, id});
        due_.erase(it);
        if (!node.empty()) dropped = std::move(node.mapped());
    }
    return true;
}

void SteadyTimerQueue::ThreadMain() {
    // Callbacks run here, so they are short: completing a task, posting a cancel. Whatever
    // would continue inline on this thread goes to the worker pool, so that a slow
    // continuation cannot hold up the other timers.
    detail::SetInlineContinuationsAllowed(false);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (timers_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto due = timers_.begin()->first.first;
        if (Now() < due) {
            // Waking proves nothing: an earlier timer, a cancel or a stop may have come in, so the
            // loop checks everything again.
            wake_.wait_until(
                lock, std::chrono::steady_clock::time_point(
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(due)));
            continue;
        }
        // Removed from both maps before unlocking, so that Cancel returns false for a timer whose
        // callback has begun.
        auto node = timers_.extract(timers_.begin());
        due_.erase(node.key().second);
        lock.unlock();
        RunTimer(node.mapped());
        // Releases the callback while still unlocked, since what it owns may schedule or cancel
        // timers.
        node = {};
        lock.lock();
    }
}

ManualTimerQueue::~ManualTimerQueue() {
    std::map<Key, WorkItem> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(timers_);
        due_.clear();
    }
}

std::chrono::nanoseconds ManualTimerQueue::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

TimerId ManualTimerQueue::Schedule(std::chrono::nanoseconds dueIn, WorkItem fn) {
    std::lock_guard lock(mutex_);
    const TimerId id = nextId_++;
    const auto due = now_ + std::max(dueIn, std::chrono::nanoseconds(0));
    timers_.emplace(Key{due, id}, std::move(fn));
    due_.emplace(id, due);
    return id;
}

bool ManualTimerQueue::Cancel(TimerId id) {
    WorkItem dropped;
    {
        std::lock_guard lock(mutex_);
        auto it = due_.find(id);
        if (it == due_.end()) return false;
        auto node = timers_.extract(Key{it->second, id});
        due_.erase(it);
        if (!node.empty()) dropped = std::move(node.mapped());
    }
    return true;
}

void ManualTimerQueue::Advance(std::chrono::nanoseconds by) {
    std::chrono::nanoseconds target;
    {
        std::lock_guard lock(mutex_);
        target = now_ + std::max(by, std::chrono::nanoseconds(0));
    }
    AdvanceTo(target);
}

void ManualTimerQueue::AdvanceTo(std::chrono::nanoseconds target) {
    for (;;) {
        WorkItem fn;
        {
            std::lock_guard lock(mutex_);
            // One timer is taken per pass, so those added by callbacks are seen. With timers at 10
            // and 30 ms, AdvanceTo(20 ms) from 0 runs the first at 10, and a 5 ms timer it
            // schedules at 15; the clock then stops at 20 with the other still pending.
            if (timers_.empty() || timers_.begin()->first.first > target) {
                now_ = std::max(now_, target);
                return;
            }
            auto node = timers_.extract(timers_.begin());
            due_.erase(node.key().second);
            // Callbacks see the time of their own deadline.
            now_ = std::max(now_, node.key().first);
            fn = std::move(node.mapped());
        }
        RunTimer(fn);
    }
}

std::size_t ManualTimerQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

}  // namespace pev::tasks
