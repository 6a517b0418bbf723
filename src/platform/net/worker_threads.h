#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pev::net {

// Threads for blocking I/O (HTTP transfers, DNS look-ups, socket waits, file copies).
// The pool grows when every thread is busy, so a short request never queues behind a long
// download, up to `maxThreads`; past that jobs wait their turn. Destruction waits for the
// running jobs and drops the queued ones, so jobs must honour their own cancellation.
class WorkerThreads {
  public:
    explicit WorkerThreads(std::string name, std::size_t maxThreads = 16);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // False once shutdown has begun; the job is then dropped.
    bool Run(std::function<void()> job);

    std::size_t ThreadCount() const;

    // The pool shared by the network and content modules.
    static WorkerThreads& Shared();

  private:
    void Loop();

    std::string name_;
    std::size_t maxThreads_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace pev::net
