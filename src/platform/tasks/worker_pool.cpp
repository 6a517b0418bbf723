/*
 * Runs queued work on a fixed set of threads that share one mutex, one queue and a stop flag.
 * Enqueue appends and wakes a thread; each thread takes the oldest item, runs it unlocked, logs
 * what it throws and waits again. The destructor sets the flag, joins the threads, then releases
 * what was never run.
 */
#include "platform/tasks/worker_pool.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/tasks/task_failures.h"

namespace pev::tasks {

WorkerPool::WorkerPool(std::size_t threads) {
    threads = std::max<std::size_t>(1, threads);
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { WorkerMain(); });
}

WorkerPool::~WorkerPool() {
    std::deque<WorkItem> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
    dropped.clear();
}

WorkerPool& WorkerPool::Shared() {
    // Half the hardware threads, held to between 2 and 4: 6 gives 3, 16 gives 4, and an unknown
    // count, reported as 0, gives 2.
    static WorkerPool pool(std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 2, 4));
    return pool;
}

bool WorkerPool::Enqueue(WorkItem work) {
    if (!work) return false;
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back(std::move(work));
            wake_.notify_one();
            return true;
        }
    }
    work = WorkItem();
    return false;
}

bool WorkerPool::IsWorkerThread() const {
    const auto id = std::this_thread::get_id();
    return std::any_of(threads_.begin(), threads_.end(),
                       [&](const std::thread& t) { return t.get_id() == id; });
}

void WorkerPool::WorkerMain() {
    for (;;) {
        WorkItem work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the queue is read, so a stop leaves queued work to the destructor.
            if (stopping_) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            work();
        } catch (...) {
            TaskFailures::LogException(std::current_exception());
        }
    }
}

}  // namespace pev::tasks
