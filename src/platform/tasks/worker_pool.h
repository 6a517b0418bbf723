#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tasks/work_item.h"

namespace pev::tasks {

// A few threads for blocking work (HTTP, UDP, big file reads and writes). Work runs with
// no synchronization context, so tasks completed here resume their main-thread awaiters
// through the main context. Results go back through tasks (see `Run` in task_utilities.h) or
// by posting to SynchronizationContext::Main().
class WorkerPool {
  public:
    explicit WorkerPool(std::size_t threads);
    // Running work finishes; queued work is dropped unrun.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process-wide pool (two to four threads).
    static WorkerPool& Shared();

    // Any thread. Returns false, dropping the work, once the pool is shutting down.
    // An exception escaping the work is logged.
    bool Enqueue(WorkItem work);

    std::size_t ThreadCount() const { return threads_.size(); }
    // True on one of this pool's threads.
    bool IsWorkerThread() const;

  private:
    void WorkerMain();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<WorkItem> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace pev::tasks
